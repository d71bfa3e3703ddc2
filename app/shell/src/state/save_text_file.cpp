#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/durable_rename.hpp"
#include "platform/private_folder.hpp"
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

// The new contents go to a temporary file in the same folder, which then
// takes the target's place by a rename, and the folder is synced: a write
// that fails (a full or read-only disk) leaves the old file as it was and
// no partial file behind, and a power loss after the save keeps the new
// one. A unique temporary name, unlike a fixed sibling, never clobbers a
// file of the user's.
//
// The mode is the user's: a new file is created 0666 less the umask, as
// every other program's files are (0644 under umask 022, 0600 under 077);
// a file being replaced keeps its own mode.
Expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                  std::string_view contents) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  // Private until it has its mode, before any byte is written.
  const int fd = g_mkstemp_full(temp.data(), O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return unexpected(system_error_text(errno));
  // The program itself runs under umask 077 (private_folder.hpp), so the
  // user's umask is applied here: the mode any other program would give.
  const mode_t mode = replacing ? existing.st_mode & 07777 : 0666 & ~user_umask();
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0) error = write_all_synced(fd, contents);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) error = rename_synced(temp, target);
  if (error != 0) {
    ::unlink(temp.c_str());  // gone already when only the folder's sync failed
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
