// Room on the disk kept for the program's own saves. A full disk is the
// usual reason a save fails, and every folder of the user's is then usually
// on that disk, so there is nowhere else to put a change. The program
// therefore keeps a file of its own in the data folder ("disk-reserve"),
// allocated while there is room; a save into that folder that meets a full
// disk gives up part of it and is tried again in the room this frees. The
// change is on disk then, where a log-out or a restart cannot take it.
//
// The file is made, at start and again after it was used, only where the
// disk has room for what it lacks and for as much again as the whole
// reserve beside it (checked with statvfs at start, after each save into
// the folder, and by a loop that sleeps until the reserve was used), so
// that making it never fills the disk itself. What it holds is its
// allocated blocks, not its length: a sparse copy of it keeps no room. It
// is written only through a name that is its alone: a hard link to another
// file (the user's) is replaced by a file of its own, never cut or padded.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform.hpp"

namespace norvel {

inline constexpr const char* kDiskReserveFile = "disk-reserve";
// Its size: a few whole saves of the files it serves (each save writes the
// whole file beside the old one before the rename frees that one), never
// less than 1 MiB (some thirty saves of a state of a hundred events) and
// never more than 16 MiB, which still holds a few saves of a state of ten
// thousand events; a larger state takes from the reserve what it holds.
inline constexpr std::uint64_t kReserveSaves = 4;
inline constexpr std::uint64_t kReserveLeast = 1024 * 1024;
inline constexpr std::uint64_t kReserveMost = 16 * 1024 * 1024;
// What one failed save gives up beyond its own bytes: the file system's own
// records of the new file and of the folder's entry.
inline constexpr std::uint64_t kReserveSlack = 64 * 1024;

// The reserve for files of `bytes` bytes in all: kReserveSaves times that,
// in whole MiB, between kReserveLeast and kReserveMost.
std::uint64_t disk_reserve_size(std::uint64_t bytes);

class DiskReserve {
 public:
  // The reserve in `folder`, sized for the files named `served` there.
  DiskReserve(std::filesystem::path folder, std::vector<std::string> served);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path file() const { return folder_ / kDiskReserveFile; }
  // The size the reserve is made at now, from the sizes of the files it serves.
  std::uint64_t wanted_size() const;

  // Makes the reserve whole, at start, where the disk has room for it and
  // as much again: true when it is. A reserve that an earlier run gave up
  // part of and that cannot be made whole keeps what it holds and counts
  // as used.
  bool make();
  // A write of `bytes` into the folder met a full disk: gives up as much of
  // the reserve as that write needs (all that is left when it is less).
  // False when nothing was left to give.
  bool give_up(std::uint64_t bytes);
  // Makes the reserve whole again when the disk has room for it and for as
  // much again beside it: true when it is whole (now or before).
  bool remake_if_room();

  // Whether part of the reserve was given up to a save and the disk has had
  // no room since to make it whole: the page says so.
  bool used() const { return used_.load(); }
  // Whether the reserve wants making (it is not whole, and could be made).
  bool wants_room() const { return wants_room_.load(); }

  // Called whenever used() changes, or the reserve comes to want room. It
  // must not wait for the main thread, nor use the reserve.
  void set_listener(std::function<void()> listener);

 private:
  // What make_whole found: 0 when the reserve is whole now, ENOSPC when
  // the disk has not the room (or the allocation met a full disk), else the
  // error number of what stands in its way; `held`, the bytes a file of its
  // own held before (0 for none, or for a name shared with another file).
  struct Made {
    int error = 0;
    std::uint64_t held = 0;
  };
  // Makes the reserve `size` bytes, every one of them allocated, where the
  // disk has room for what it lacks and as much again as `size` beside it;
  // a longer one is shortened first (that only frees). Under mutex_.
  Made make_whole(std::uint64_t size);
  void set_used(bool used);
  // The reserve wants making: the loop is woken when it did not before.
  void ask_for_room();
  void tell();

  const std::filesystem::path folder_;
  const std::vector<std::string> served_;
  std::mutex mutex_;  // one change of the file at a time
  std::atomic<bool> used_ = false;
  std::atomic<bool> wants_room_ = false;
  std::mutex listener_mutex_;
  std::function<void()> listener_;
};

// The reserve every save in its folder may use; nullptr takes it away.
void install_disk_reserve(std::shared_ptr<DiskReserve> reserve);
// The installed reserve when its folder holds `file`, else nullptr.
std::shared_ptr<DiskReserve> disk_reserve_for(const std::filesystem::path& file);
// Whether a save of `file` used the reserve and space has not returned.
bool disk_reserve_used(const std::filesystem::path& file);

// Makes and installs the reserve of the data folder for "shell-state.json"
// and "notified.json", has every window told when it is used or whole again
// (the personal notice says so), and starts the loop that makes it whole
// again once space returns.
void start_disk_reserve(App& app, const std::filesystem::path& folder);

class SaveRetryWaits;
// That loop, until `waits` says the program ends: sleeps until the reserve
// wants room, then checks after each pause (save_retry_pause, up to
// kLongestReserveCheck) until it is whole.
inline constexpr std::chrono::seconds kLongestReserveCheck{15};
void run_disk_reserve_checks(DiskReserve& reserve, SaveRetryWaits& waits);

}  // namespace norvel
