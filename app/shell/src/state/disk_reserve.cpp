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

int DiskReserve::allocate(std::uint64_t size) {
  const int fd = open_reserve(file(), O_CREAT);
  if (fd < 0) return errno;
  struct stat info {};
  int error = ::fstat(fd, &info) == 0 ? 0 : errno;
  const auto had = static_cast<std::uint64_t>(info.st_size);
  if (error == 0) {
    if (had > size) {
      error = ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
    } else {
      // Every block of it, not only its length: a sparse file keeps no room.
      error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
      // What a failed allocation took is given back: it is no reserve
      // while it is not whole, and the disk needs it now.
      if (error != 0) (void)::ftruncate(fd, static_cast<off_t>(had));
    }
  }
  ::close(fd);
  if (error != 0 && had == 0) ::unlink(file().c_str());
  return error;
}

bool DiskReserve::make() {
  const auto size = wanted_size();
  bool used = false;
  bool whole = false;
  {
    std::lock_guard lock(mutex_);
    struct stat before {};
    const bool had = ::lstat(file().c_str(), &before) == 0 && S_ISREG(before.st_mode) && before.st_size > 0;
    const int error = allocate(size);
    whole = error == 0;
    wants_room_.store(no_room(error));
    // What an earlier run gave up, the full disk has not given back.
    used = no_room(error) && had && static_cast<std::uint64_t>(before.st_size) < size;
  }
  set_used(used);
  return whole;
}

bool DiskReserve::give_up(std::uint64_t bytes) {
  bool freed = false;
  {
    std::lock_guard lock(mutex_);
    const int fd = open_reserve(file(), 0);
    if (fd < 0) {
      // Removed by someone else: made again once space returns.
      const bool gone = errno == ENOENT && !wants_room_.exchange(true);
      if (gone) tell();
      return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
      const auto size = static_cast<std::uint64_t>(info.st_size);
      const std::uint64_t step = round_up(bytes + kReserveSlack, kGiveUpStep);
      freed = ::ftruncate(fd, static_cast<off_t>(size > step ? size - step : 0)) == 0;
    }
    ::close(fd);
    if (freed) wants_room_.store(true);
  }
  if (freed) set_used(true);
  return freed;
}

bool DiskReserve::remake_if_room() {
  if (!wants_room_.load()) return true;
  const auto size = wanted_size();
  bool made = false;
  {
    std::lock_guard lock(mutex_);
    struct statvfs disk {};
    if (::statvfs(folder_.c_str(), &disk) != 0) return false;
    const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    struct stat info {};
    const std::uint64_t held = ::lstat(file().c_str(), &info) == 0 && S_ISREG(info.st_mode)
                                   ? static_cast<std::uint64_t>(info.st_blocks) * 512
                                   : 0;
    const std::uint64_t missing = size > held ? size - held : 0;
    // Room for the reserve and as much again: making it must not be what
    // fills the disk for the next program that writes.
    if (free < missing + size) return false;
    const int error = allocate(size);
    made = error == 0;
    // One that cannot be made for another reason (a folder in its place)
    // is not asked for again in this run.
    if (made || !no_room(error)) wants_room_.store(false);
  }
  if (made) set_used(false);
  return made;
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
