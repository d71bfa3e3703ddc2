#include "disk_reserve.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "save_retries.hpp"
#include "shell_state.hpp"

namespace norvel {

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
// What a save gives up is counted in these, so that a few saves in a row
// on a full disk do not each shave off a few bytes.
constexpr std::uint64_t kGiveUpStep = 64 * 1024;

std::uint64_t round_up(std::uint64_t bytes, std::uint64_t step) {
  return bytes / step * step + (bytes % step == 0 ? 0 : step);
}

bool no_room(int error_number) { return error_number == ENOSPC || error_number == EDQUOT; }

// Opens the reserve's file for a change, never through a link and never
// waiting on what is not a file: the descriptor of a regular file, or -1
// with errno set.
int open_reserve(const std::filesystem::path& file, int flags) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | flags, 0600);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EEXIST;  // something of another kind stands there: no reserve
    return -1;
  }
  return fd;
}

// The bytes of the disk that a file holds: its allocated blocks, never
// counted above its length (a file system may count its own records of the
// file among them).
std::uint64_t held_by(const struct stat& info) {
  return std::min(static_cast<std::uint64_t>(info.st_blocks) * 512, static_cast<std::uint64_t>(info.st_size));
}

// Whether the disk of `folder` has room for the `missing` bytes of the
// reserve and for as much again as all of it (`size`) beside them: making
// it must not be what fills the disk for the next program that writes.
bool room_for(const std::filesystem::path& folder, std::uint64_t missing, std::uint64_t size) {
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return false;
  const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  return free >= missing + size;
}

// Where a new reserve is made before it takes the reserve's name.
std::filesystem::path fresh_path(const std::filesystem::path& file) {
  auto fresh = file;
  fresh += ".new";
  return fresh;
}

// Puts a new file of `size` allocated bytes at `file`, made beside it and
// renamed over it: whatever file the name shared stays as it is. 0, or the
// error number (then nothing of it is left).
int replace_with_own_file(const std::filesystem::path& file, std::uint64_t size) {
  const auto fresh = fresh_path(file);
  // Only a name that an interrupted run left: its file is the reserve's.
  (void)::unlink(fresh.c_str());
  const int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  ::close(fd);
  if (error == 0 && ::rename(fresh.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) (void)::unlink(fresh.c_str());
  return error;
}

std::mutex installed_mutex;
std::shared_ptr<DiskReserve> installed;  // under installed_mutex

}  // namespace

std::uint64_t disk_reserve_size(std::uint64_t bytes) {
  const std::uint64_t most_bytes = kReserveMost / kReserveSaves;
  const std::uint64_t wanted = round_up(std::min(bytes, most_bytes) * kReserveSaves, kMiB);
  return std::clamp(wanted, kReserveLeast, kReserveMost);
}

DiskReserve::DiskReserve(std::filesystem::path folder, std::vector<std::string> served)
    : folder_(std::move(folder)), served_(std::move(served)) {}

std::uint64_t DiskReserve::wanted_size() const {
  std::uint64_t bytes = 0;
  for (const auto& name : served_) {
    struct stat info {};
    if (::stat((folder_ / name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
      bytes += static_cast<std::uint64_t>(info.st_size);
  }
  return disk_reserve_size(bytes);
}

DiskReserve::Made DiskReserve::make_whole(std::uint64_t size) {
  const int fd = open_reserve(file(), 0);
  if (fd < 0 && errno != ENOENT) return {errno, 0};
  Made made;
  struct stat info {};
  bool own = false;
  if (fd >= 0) {
    bool read = ::fstat(fd, &info) == 0;
    // A name that another file shares is not the reserve's to write: that
    // file (one of the user's, linked here) would be cut or padded.
    own = read && info.st_nlink == 1;
    // Shortening only frees, so it needs no room.
    if (own && static_cast<std::uint64_t>(info.st_size) > size)
      read = ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fstat(fd, &info) == 0;
    if (!read) {
      made.error = errno != 0 ? errno : EIO;
      ::close(fd);
      return made;
    }
    if (own) made.held = held_by(info);
  }
  if (own && static_cast<std::uint64_t>(info.st_size) == size && made.held >= size) {
    ::close(fd);
    return made;
  }
  if (!room_for(folder_, size - made.held, size)) {
    if (fd >= 0) ::close(fd);
    made.error = ENOSPC;
    return made;
  }
  if (!own) {
    if (fd >= 0) ::close(fd);
    made.error = replace_with_own_file(file(), size);
    return made;
  }
  const auto length = info.st_size;
  // Every block of it, not only its length: this fills the holes of a
  // sparse one too.
  made.error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  // What a failed allocation added beyond the old length is given back:
  // the disk needs it now.
  if (made.error != 0) (void)::ftruncate(fd, length);
  ::close(fd);
  return made;
}

bool DiskReserve::make() {
  const auto size = wanted_size();
  Made made;
  {
    std::lock_guard lock(mutex_);
    // A new reserve that a run ended before it was in place only takes
    // room (the name alone goes: a file linked there stays).
    (void)::unlink(fresh_path(file()).c_str());
    made = make_whole(size);
  }
  wants_room_.store(no_room(made.error));
  // What an earlier run gave up, the full disk has not given back: the rest
  // is kept as it is, and counts as used.
  set_used(no_room(made.error) && made.held > 0);
  return made.error == 0;
}

bool DiskReserve::give_up(std::uint64_t bytes) {
  bool freed = false;
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    const int fd = open_reserve(file(), 0);
    if (fd < 0) {
      // Removed by someone else: made again once space returns.
      if (errno == ENOENT) ask_for_room();
      return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink == 1) {
      const auto had = info.st_blocks;
      const std::uint64_t step = round_up(bytes + kReserveSlack, kGiveUpStep);
      // Shortened from its end until that frees the step: the end of a
      // reserve that is partly sparse frees nothing.
      for (auto length = static_cast<std::uint64_t>(info.st_size); length > 0;) {
        length = length > step ? length - step : 0;
        if (::ftruncate(fd, static_cast<off_t>(length)) != 0 || ::fstat(fd, &info) != 0) break;
        changed = true;
        if (info.st_blocks < had && static_cast<std::uint64_t>(had - info.st_blocks) * 512 >= step) break;
      }
      freed = info.st_blocks < had;
    } else if (info.st_nlink > 1) {
      // A name shared with another file is not cut: it is replaced by a
      // file of the reserve's own once space returns.
      changed = true;
    }
    ::close(fd);
  }
  if (freed) {
    wants_room_.store(true);
    set_used(true);
  } else if (changed) {
    ask_for_room();
  }
  return freed;
}

bool DiskReserve::remake_if_room() {
  if (!wants_room_.load()) return true;
  const auto size = wanted_size();
  Made made;
  {
    std::lock_guard lock(mutex_);
    made = make_whole(size);
    // One that cannot be made for another reason (a folder in its place)
    // is not asked for again in this run.
    if (made.error == 0 || !no_room(made.error)) wants_room_.store(false);
  }
  if (made.error == 0) set_used(false);
  return made.error == 0;
}

void DiskReserve::ask_for_room() {
  if (!wants_room_.exchange(true)) tell();
}

void DiskReserve::set_listener(std::function<void()> listener) {
  std::lock_guard lock(listener_mutex_);
  listener_ = std::move(listener);
}

void DiskReserve::set_used(bool used) {
  if (used_.exchange(used) != used) tell();
}

void DiskReserve::tell() {
  std::function<void()> listener;
  {
    std::lock_guard lock(listener_mutex_);
    listener = listener_;
  }
  if (listener) listener();
}

void install_disk_reserve(std::shared_ptr<DiskReserve> reserve) {
  std::lock_guard lock(installed_mutex);
  installed = std::move(reserve);
}

std::shared_ptr<DiskReserve> disk_reserve_for(const std::filesystem::path& file) {
  std::lock_guard lock(installed_mutex);
  if (!installed || file.parent_path().lexically_normal() != installed->folder().lexically_normal()) return nullptr;
  return installed;
}

bool disk_reserve_used(const std::filesystem::path& file) {
  const auto reserve = disk_reserve_for(file);
  return reserve && reserve->used();
}

void run_disk_reserve_checks(DiskReserve& reserve, SaveRetryWaits& waits) {
  while (waits.until([&reserve] { return reserve.wants_room(); })) {
    for (unsigned tries = 1; reserve.wants_room(); ++tries) {
      if (!waits.pause(std::min(save_retry_pause(tries), kLongestReserveCheck))) return;
      reserve.remake_if_room();
    }
  }
}

void start_disk_reserve(App& app, const std::filesystem::path& folder) {
  auto reserve = std::make_shared<DiskReserve>(folder, std::vector<std::string>{"shell-state.json", "notified.json"});
  reserve->set_listener([&app] {
    // The reserve changes on whichever thread saved (the reminders' too):
    // every window is told from the main thread, and the loop wakes.
    (void)app.post([&app] {
      if (auto* store = app.try_state<Store>()) store->tell_notice();
    });
    app.wake_background();
  });
  reserve->make();
  install_disk_reserve(reserve);
  app.start_background([reserve](App& on) {
    auto waits = app_save_waits(on);
    run_disk_reserve_checks(*reserve, *waits);
    // The App goes after its loops: no later use of the reserve (the last
    // save of the program's end) tells it anything.
    reserve->set_listener({});
  });
}

}  // namespace norvel
