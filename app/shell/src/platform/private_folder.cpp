#include "private_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace norvel {

namespace {

constexpr mode_t kOthersBits = 077;

void say(const std::string& line) {
  std::fprintf(stderr, "norvel: %s\n", line.c_str());
  std::fflush(stderr);
}

std::string octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The mode an entry of ours should have; its own when it already does.
mode_t private_mode(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return kPrivateFolderMode;
  return info.st_mode & 07700 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
}

// Narrows one entry (never through a link): whether it was changed.
bool narrow(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return false;
  if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) return false;  // links, sockets: left alone
  if ((info.st_mode & kOthersBits) == 0) return false;
  return ::chmod(path.c_str(), private_mode(info)) == 0;
}

// The user's umask once adopt_private_umask ran; -1 before.
std::atomic<int> adopted_from{-1};

// The current umask, read without changing it (umask() can only read by
// setting, which another thread could see): the "Umask:" line of
// /proc/self/status, else by setting it back at once.
mode_t current_umask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

}  // namespace

void adopt_private_umask() {
  const mode_t user = ::umask(077);
  int none = -1;
  (void)adopted_from.compare_exchange_strong(none, static_cast<int>(user));  // a later call keeps the first
}

mode_t user_umask() {
  const int adopted = adopted_from.load();
  return adopted >= 0 ? static_cast<mode_t>(adopted) : current_umask();
}

bool create_private_folders(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const auto& part : folder) {
    made /= part;
    if (part == made.root_path() || part.empty()) continue;
    if (::mkdir(made.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool own_private_folder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return false;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), kPrivateFolderMode) != 0) return false;
  return true;
}

bool make_private_folder(const std::filesystem::path& folder) {
  (void)create_private_folders(folder);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if ((info.st_mode & kOthersBits) != 0 && info.st_uid == ::geteuid() &&
      ::chmod(folder.c_str(), kPrivateFolderMode) == 0)
    say(folder.string() + " was open to other users (mode " + octal(info.st_mode) + "); it is now " +
        octal(kPrivateFolderMode));
  return true;
}

std::size_t make_private_tree(const std::filesystem::path& root) {
  std::size_t narrowed = 0;
  std::error_code error;
  // A root that is a link (a data folder moved to another disk) is walked
  // where it leads; below it no link is followed.
  const auto real_root = std::filesystem::canonical(root, error);
  if (error || !std::filesystem::is_directory(real_root, error)) return 0;
  if (narrow(real_root)) ++narrowed;
  for (std::filesystem::recursive_directory_iterator
           it(real_root, std::filesystem::directory_options::skip_permission_denied, error), end; !error && it != end;
       it.increment(error)) {
    if (narrow(it->path())) ++narrowed;
  }
  if (narrowed > 0)
    say("made " + std::to_string(narrowed) + " files and folders in " + root.string() +
        " private to this user (they were open to other users)");
  return narrowed;
}

}  // namespace norvel
