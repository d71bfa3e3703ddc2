#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shell_services.hpp"

namespace norvel {

std::optional<DialogFilter> save_filter_for(std::string_view file_name) {
  auto dot = file_name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == file_name.size()) return std::nullopt;
  std::string extension(file_name.substr(dot + 1));
  // Full Unicode upper-casing: "ics" gives "ICS", "été" gives "ÉTÉ".
  char* upper = g_utf8_validate(extension.data(), static_cast<gssize>(extension.size()), nullptr)
                    ? g_utf8_strup(extension.data(), static_cast<gssize>(extension.size()))
                    : nullptr;
  DialogFilter filter{upper ? upper : extension, {extension}};
  g_free(upper);
  return filter;
}

Expected<bool, std::string> save_text_file(App& app, const std::string& file_name,
                                           const std::string& contents) {
  std::vector<DialogFilter> filters;
  if (auto filter = save_filter_for(file_name)) filters.push_back(std::move(*filter));
  auto chosen = app.save_dialog(file_name, std::move(filters));
  if (!chosen) return false;
  std::FILE* file = std::fopen(chosen->c_str(), "wb");
  if (!file) return unexpected(std::string(std::strerror(errno)));
  std::size_t written = contents.empty() ? 0 : std::fwrite(contents.data(), 1, contents.size(), file);
  int write_error = written == contents.size() ? 0 : errno;
  if (std::fclose(file) != 0 && write_error == 0) write_error = errno;
  if (write_error != 0) return unexpected(std::string(std::strerror(write_error)));
  return true;
}

}  // namespace norvel
