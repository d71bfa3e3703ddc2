#include "state_file.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/private_folder.hpp"
#include "shell_state.hpp"  // write_atomically, system_error_text

namespace norvel {

namespace {

// A kept copy's name: the file's, this mark, and the time it was kept.
constexpr std::string_view kUnreadableMark = ".unreadable-";
constexpr std::string_view kChangedMark = ".changed-";
constexpr std::string_view kPartlyReadMark = ".partly-read-";
constexpr std::size_t kStampLength = 16;  // "20261214T020618Z"

// " at line {line} column {column}" of byte `offset`: line from 1, column in
// bytes since the line's start, as the JSON reader counts them.
std::string position_text(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return " at line " + std::to_string(line) + " column " + std::to_string(offset - line_start);
}

// The UTC time now as "YYYYMMDDTHHMMSSZ": sorts as it runs, and holds no
// character that a file name anywhere refuses.
std::string utc_stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[kStampLength + 1];
  // Zero when the text does not fit (a year past 9999): the array is then not text.
  if (std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc) != kStampLength) return "99991231T235959Z";
  return text;
}

// A kept copy's place in time: its stamp, then its number within that
// second (1 for the name without "-{n}"). None for a name that is not a
// kept copy of `file_name`.
std::optional<std::pair<std::string, unsigned long>> kept_copy_order(const std::string& name,
                                                                     const std::string& file_name,
                                                                     std::string_view mark) {
  const std::string prefix = file_name + std::string(mark);
  if (!name.starts_with(prefix) || name.size() < prefix.size() + kStampLength) return std::nullopt;
  const std::string stamp = name.substr(prefix.size(), kStampLength);
  const std::string rest = name.substr(prefix.size() + kStampLength);
  if (rest.empty()) return std::pair{stamp, 1ul};
  if (rest.size() < 2 || rest.size() > 10 || rest[0] != '-') return std::nullopt;
  if (!std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::pair{stamp, std::stoul(rest.substr(1))};
}

using KeptOrder = std::pair<std::string, unsigned long>;

// The kept copies of `file` beside it under `mark`, oldest first.
std::vector<std::pair<KeptOrder, std::filesystem::path>> kept_copies(const std::filesystem::path& file,
                                                                     std::string_view mark) {
  const std::string file_name = file.filename().string();
  std::vector<std::pair<KeptOrder, std::filesystem::path>> kept;
  std::error_code error;
  for (std::filesystem::directory_iterator it(file.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    if (auto order = kept_copy_order(it->path().filename().string(), file_name, mark))
      kept.emplace_back(std::move(*order), it->path());
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Deletes the oldest kept copies of `file` beyond kKeptUnreadableCopies,
// never `newest`, the one just made (a clock set back would sort it first).
// A folder among them goes only when it is empty. Failures are ignored.
void remove_old_kept_copies(const std::filesystem::path& file, const std::filesystem::path& newest,
                            std::string_view mark) {
  const auto kept = kept_copies(file, mark);
  std::size_t excess = kept.size() > kKeptUnreadableCopies ? kept.size() - kKeptUnreadableCopies : 0;
  for (std::size_t i = 0; i < kept.size() && excess > 0; ++i) {
    if (kept[i].second == newest) continue;
    std::error_code ignored;
    std::filesystem::remove(kept[i].second, ignored);
    --excess;
  }
}

// A kept copy holds what the user had, whoever wrote it and with whatever
// mode (another program's file is 0644 under umask 022): it is made as
// private as the file it stood for. A link is left as it is (its mode is
// none), and so is what is not the user's (the change fails).
void make_kept_copy_private(const std::filesystem::path& kept) {
  struct stat info {};
  if (::lstat(kept.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return;
  const mode_t mode = S_ISDIR(info.st_mode) ? kPrivateFolderMode : kPrivateFileMode;
  if ((info.st_mode & 07777) != mode) (void)::fchmodat(AT_FDCWD, kept.c_str(), mode, AT_SYMLINK_NOFOLLOW);
}

// Moves `file` to "{name}.unreadable-{stamp}", or "...-{n}" after the
// newest copy of this second, so that a new copy always sorts last: the new
// path, or the system's error text. The writes of one state file never
// overlap (each has one owner, who writes under its own lock), so the name
// found free stays free.
std::filesystem::path free_kept_name(const std::filesystem::path& file, std::string_view mark) {
  const std::string stamp = utc_stamp();
  unsigned long n = 1;
  for (const auto& [order, path] : kept_copies(file, mark))
    if (order.first == stamp) n = std::max(n, order.second + 1);
  const std::string base = file.filename().string() + std::string(mark) + stamp;
  for (;; ++n) {
    const auto kept = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(kept, error))) return kept;
  }
}

Expected<std::filesystem::path, std::string> keep_aside(const std::filesystem::path& file, std::string_view mark) {
  const auto kept = free_kept_name(file, mark);
  if (::rename(file.c_str(), kept.c_str()) != 0) return unexpected(system_error_text(errno));
  make_kept_copy_private(kept);
  return kept;
}

// Writes `bytes` to a new kept copy of `file` beside it (0600, never through
// a link, never over another file): its path, or the system's error text. A
// copy that could not be written whole is removed.
Expected<std::filesystem::path, std::string> keep_copy(const std::filesystem::path& file, std::string_view bytes,
                                                       std::string_view mark) {
  const auto kept = free_kept_name(file, mark);
  const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kPrivateFileMode);
  if (fd < 0) return unexpected(system_error_text(errno));
  int error_number = write_all_synced(fd, bytes);
  if (::close(fd) != 0 && error_number == 0) error_number = errno;
  if (error_number != 0) {
    ::unlink(kept.c_str());
    return unexpected(system_error_text(error_number));
  }
  return kept;
}

void say(const std::string& line) {
  std::fprintf(stderr, "norvel: %s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

std::optional<std::string> not_a_regular_file(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  // The system's own words for a folder, as a read of one gives them.
  if (S_ISDIR(mode)) return system_error_text(EISDIR);
  if (S_ISFIFO(mode)) return "not a regular file but a FIFO";
  if (S_ISSOCK(mode)) return "not a regular file but a socket";
  if (S_ISCHR(mode)) return "not a regular file but a character device";
  if (S_ISBLK(mode)) return "not a regular file but a block device";
  return "not a regular file";
}

std::string open_error_text(const std::filesystem::path& path, int error_number) {
  // A socket, or a FIFO opened for writing while nothing reads it, cannot be
  // opened at all: named by its kind rather than "No such device or address".
  struct stat info {};
  if (error_number == ENXIO && ::stat(path.c_str(), &info) == 0)
    if (auto kind = not_a_regular_file(info.st_mode)) return std::move(*kind);
  return system_error_text(error_number);
}

namespace {

std::string too_large_text(std::uint64_t size, std::size_t limit) {
  return "too large: " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
         " bytes such a file holds";
}

}  // namespace

Expected<std::string, FileFault> read_utf8_file(const std::filesystem::path& path, std::size_t limit) {
  // Never waits: a blocking open of a FIFO waits for a writer that may
  // never come, and a save waits under its lock. A link is followed, so a
  // state file the user linked elsewhere is read where it leads (its save
  // then puts a regular file in the link's place); what is opened must be a
  // regular file, wherever it is.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error_number = errno;
    return unexpected(FileFault{error_number == ENOENT || error_number == ENOTDIR,
                                open_error_text(path, error_number)});
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error_number = errno;
    ::close(fd);
    return unexpected(FileFault{false, system_error_text(error_number)});
  }
  if (auto kind = not_a_regular_file(info.st_mode)) {
    ::close(fd);
    return unexpected(FileFault{false, std::move(*kind)});
  }
  if (info.st_size > 0 && static_cast<std::uint64_t>(info.st_size) > limit) {
    ::close(fd);
    return unexpected(FileFault{false, too_large_text(static_cast<std::uint64_t>(info.st_size), limit)});
  }
  std::string text;
  char buffer[65536];
  while (true) {
    // A file that grows while it is read is still not read past the limit.
    if (text.size() > limit) {
      ::close(fd);
      return unexpected(FileFault{false, too_large_text(text.size(), limit)});
    }
    const ssize_t step = ::read(fd, buffer, sizeof buffer);
    if (step == 0) break;
    if (step < 0) {
      if (errno == EINTR) continue;  // an interrupted read is resumed
      const int error_number = errno;
      ::close(fd);
      return unexpected(FileFault{false, system_error_text(error_number)});
    }
    text.append(buffer, static_cast<std::size_t>(step));
  }
  ::close(fd);
  const char* end = nullptr;
  if (!g_utf8_validate_len(text.data(), text.size(), &end))
    return unexpected(FileFault{false, "not UTF-8 text" + position_text(text, end - text.data())});
  return text;
}

std::optional<std::string> read_text_file(const std::filesystem::path& path, std::size_t limit) {
  auto text = read_utf8_file(path, limit);
  if (!text) return std::nullopt;
  return std::move(*text);
}

Expected<std::filesystem::path, std::string> keep_unusable_aside(const std::filesystem::path& path,
                                                                  const std::string& reason) {
  auto kept = keep_aside(path, kUnreadableMark);
  if (!kept) {
    say(path.string() + " could not be read (" + reason + ") nor kept aside (" + kept.error() +
        "); it is left as it is and not written");
    return kept;
  }
  say(path.string() + " could not be read (" + reason + "); it is kept as " + kept->filename().string() +
      " and written anew");
  remove_old_kept_copies(path, *kept, kUnreadableMark);
  return std::move(*kept);
}

Expected<std::filesystem::path, std::string> keep_partly_read_copy(const std::filesystem::path& path,
                                                                       std::string_view text,
                                                                       const std::string& reason) {
  auto kept = keep_copy(path, text, kPartlyReadMark);
  if (!kept) {
    say(path.string() + " was read in part (" + reason + "), and could not be kept aside as it was (" +
        kept.error() + ")");
    return kept;
  }
  say(path.string() + " was read in part (" + reason + "); it is kept as it was as " + kept->filename().string() +
      " and written anew");
  remove_old_kept_copies(path, *kept, kPartlyReadMark);
  return std::move(*kept);
}

Expected<std::filesystem::path, std::string> keep_changed_aside(const std::filesystem::path& path) {
  auto kept = keep_aside(path, kChangedMark);
  if (!kept) {
    say(path.string() + " was changed by another program, and could not be kept aside (" + kept.error() +
        "); it is left as it is and not written");
    return kept;
  }
  say(path.string() + " was changed by another program since Norvel read it; that copy is kept as " +
      kept->filename().string() + " and Norvel's own is written");
  remove_old_kept_copies(path, *kept, kChangedMark);
  return std::move(*kept);
}

std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::int64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

Expected<void, std::string> write_checked_state_file(const std::filesystem::path& path,
                                                     std::string_view bytes, const StateTextCheck& check,
                                                     std::optional<std::filesystem::path>* kept) {
  std::optional<std::string> fault;
  if (auto text = read_utf8_file(path); !text) {
    if (!text.error().missing) fault = text.error().reason;
  } else {
    fault = check(*text);
  }
  if (fault) {
    auto moved = keep_unusable_aside(path, *fault);
    if (!moved) return unexpected("could not keep " + path.filename().string() + " aside: " + moved.error());
    if (kept) *kept = std::move(*moved);
  }
  return write_atomically(path, bytes);
}

}  // namespace norvel
