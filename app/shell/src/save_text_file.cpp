#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The new contents go to a private temporary file in the same folder, which
// then takes the target's place by a rename: a write that fails (a full or
// read-only disk) leaves the old file as it was and no partial file behind.
// A unique temporary name, unlike a fixed sibling, never clobbers a file of
// the user's.
Expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                  std::string_view contents) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return unexpected(system_error_text(errno));
  // Keep the permissions of a file being replaced; a new file gets rw-r--r--.
  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0) error = write_all_synced(fd, contents);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return unexpected(system_error_text(error));
  }
  return {};
}

Expected<bool, std::string> save_text_file(App& app, const std::string& file_name,
                                           const std::string& contents) {
  std::vector<DialogFilter> filters;
  if (auto filter = save_filter_for(file_name)) filters.push_back(std::move(*filter));
  auto chosen = app.save_dialog(file_name, std::move(filters));
  if (!chosen) return false;
  if (auto written = replace_file_contents(*chosen, contents); !written) return unexpected(written.error());
  return true;
}

}  // namespace norvel
