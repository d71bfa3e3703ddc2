// The shell's state files: "shell-state.json", the reminder ledger
// "notified.json" and the packages folder's "state.json". Each is read whole
// or not at all, but "shell-state.json", whose reader leaves out only what
// is wrong in it (shell_state.hpp): a file that is missing or cannot be
// used gives its owner's default, and the program goes on. Each is written
// whole, through write_atomically.
//
// A file that is there but cannot be used (unreadable, not UTF-8, refused
// by its reader, or no regular file at all: a folder, a FIFO, a socket, a
// device) is never written over: after a disk fault, a hand edit or a
// downgrade its bytes are what the user or a bug report needs. Before the
// write it is moved aside as "{name}.unreadable-{UTC time}", the newest
// `kKeptUnreadableCopies` of these stay, and stderr says which file was kept
// and why. The check is made at every write, against the file on disk, so it
// needs no memory of the reading and also covers a file broken while the
// program runs; a file that reads is never moved.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform.hpp"

namespace norvel {

// Kept copies of one state file; older ones are deleted when another is kept.
inline constexpr std::size_t kKeptUnreadableCopies = 3;

// The most a state file holds in any real use. The largest is
// "shell-state.json": the page's form takes a title of at most 80
// characters, so a personal event with every field at its longest, each
// character escaped as "\uXXXX", takes under 1 KB, and 64 MiB hold some
// 60,000 of them with a newer version's members beside them: far more than
// any list a person keeps. The reminder ledger ("notified.json") and the
// packages' "state.json" are far smaller still.
inline constexpr std::size_t kStateFileLimit = 64 * 1024 * 1024;
// What one save may add to a file within kStateFileLimit: a change of the
// page's (a few events, the deleted ids, the settings) and what the writer
// adds to a file written by hand or by another version (the members it
// always writes, ids made unique).
inline constexpr std::size_t kStateSaveRoom = 1024 * 1024;
// The most a state file may hold to be read; a larger one is judged by its
// size, never read, and kept aside as one that cannot be used; the program
// never writes more. It lies above kStateFileLimit by a save's room, so
// that a file the program reads it can also write back with a change, one
// of kStateFileLimit exactly with what the writer and a new event add.
// Without a bound, a file of
// gigabytes at the path (a sparse one costs nothing on disk) was read whole
// into memory before it was judged, and every save waited behind the read.
inline constexpr std::size_t kStateFileReadLimit = kStateFileLimit + kStateSaveRoom;

// What tells one version of a file from another without reading it: a
// rename puts a new file (a new inode) in place, a write in place changes
// the size or the modification time.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// The identity of the file at `path` (not followed through a link); none
// when there is nothing there.
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);

// What a program knows of the file it owns: what was there (none: nothing)
// when it last read or wrote it; not `known` before it has read it.
struct FileSeen {
  bool known = false;
  std::optional<FileIdentity> identity;
  static FileSeen at(const std::filesystem::path& path) { return {true, file_identity(path)}; }
  // Whether the file now at `path` is another than the one seen; a file not
  // yet seen is taken as it is.
  bool changed(const std::filesystem::path& path) const {
    if (!known) return false;
    const auto now = file_identity(path);
    return now && now != identity;
  }
};

// Why a file gave no text.
struct FileFault {
  bool missing = false;  // nothing at the path: no fault of the file
  std::string reason;    // the system's error text, or where the text stops being UTF-8
};

// Why what `mode` describes is not a regular file (a folder, a FIFO, a
// socket, a device); none for a regular file.
std::optional<std::string> not_a_regular_file(mode_t mode);
// Why `path` could not be opened, given the error number of the open: the
// system's text, or what is there when that is no regular file.
std::string open_error_text(const std::filesystem::path& path, int error_number);

// The whole file as UTF-8 text. A byte that is not UTF-8 (NUL included) is
// named by line and column: line from 1, column in bytes from 0. Only a
// regular file (reached through a link or not) is read: anything else at
// the path is a fault of the file, found without waiting on it, and so is a
// file of more than `limit` bytes, found by its size before any read (or,
// for one that grows meanwhile, once `limit` bytes are passed).
Expected<std::string, FileFault> read_utf8_file(const std::filesystem::path& path,
                                                std::size_t limit = kStateFileReadLimit);

// The whole file as UTF-8 text; none when it is missing, unreadable, not
// UTF-8 or larger than `limit`.
std::optional<std::string> read_text_file(const std::filesystem::path& path,
                                          std::size_t limit = kStateFileReadLimit);

// A state file's reader: its value, or the reader's message with line and column.
template <class T>
using StateReader = Expected<T, std::string> (*)(std::string_view text);

// The value of a state file; none when it is missing or cannot be used.
template <class T>
std::optional<T> read_state_file(const std::filesystem::path& path, StateReader<T> read) {
  auto text = read_text_file(path);
  if (!text) return std::nullopt;
  auto value = read(*text);
  if (!value) return std::nullopt;
  return std::move(*value);
}

// Moves the state file at `path`, which cannot be used for `reason`, aside
// as above (a kept file is private: 0600, a folder 0700, whatever mode it
// was made with) and says so on stderr: the kept copy's path, or the system's
// error text (said too) when it could not be moved.
Expected<std::filesystem::path, std::string> keep_unusable_aside(const std::filesystem::path& path,
                                                         const std::string& reason);

// Keeps a copy of `text`, the state file at `path` that its reader could
// read only in part for `reason`, beside it as "{name}.partly-read-{UTC
// time}" (private, the newest few), and says so on stderr. The
// file itself stays until a write replaces it, so that no moment passes
// without one at the path. The copy's path, or the system's error text.
Expected<std::filesystem::path, std::string> keep_partly_read_copy(const std::filesystem::path& path,
                                                                       std::string_view text,
                                                                       const std::string& reason);

// Moves the state file at `path`, which someone other than this program
// wrote since this program last read or wrote it, aside as
// "{name}.changed-{UTC time}" (the newest `kKeptUnreadableCopies` of these
// stay), and says so on stderr: the kept copy's path, or the system's error
// text.
Expected<std::filesystem::path, std::string> keep_changed_aside(const std::filesystem::path& path);

// Why the text of a state file cannot be used; none when it reads.
using StateTextCheck = std::function<std::optional<std::string>(std::string_view text)>;

// Writes `bytes` in the place of the state file at `path` with
// write_atomically, after moving aside a file there that cannot be used
// (see above). When that file cannot be moved nothing is written, and the
// error says why. `kept`, when given, gets the path of a file kept aside.
Expected<void, std::string> write_checked_state_file(const std::filesystem::path& path,
                                                     std::string_view bytes, const StateTextCheck& check,
                                                     std::optional<std::filesystem::path>* kept = nullptr);

// The same, with the file's own reader as the check.
template <class T>
Expected<void, std::string> write_state_file(const std::filesystem::path& path, std::string_view bytes,
                                             StateReader<T> read,
                                             std::optional<std::filesystem::path>* kept = nullptr) {
  return write_checked_state_file(
      path, bytes,
      [read](std::string_view text) -> std::optional<std::string> {
        auto value = read(text);
        if (value) return std::nullopt;
        return value.error();
      },
      kept);
}

}  // namespace norvel
