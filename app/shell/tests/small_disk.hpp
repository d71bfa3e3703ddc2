// A small disk of a test's own that it can fill: a tmpfs mounted in a child
// process's private mount namespace (as root, or as the user inside a user
// namespace of its own), gone with the child. The scenario runs in that
// child; its failures are the test's.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace norvel::testing {

// The exit code of a child that could not have its disk.
inline constexpr int kNoSmallDisk = 77;

namespace small_disk_detail {

inline bool write_proc(const char* file, const std::string& text) {
  const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// A mount namespace of the process's own, with mounts of its own allowed.
inline bool own_mounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const auto uid = ::getuid();
    const auto gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!write_proc("/proc/self/setgroups", "deny") ||
        !write_proc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !write_proc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  // Nothing mounted here reaches the rest of the system.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace small_disk_detail

// Runs `scenario` with the root of a fresh tmpfs of `bytes` bytes, in a
// child process; the test fails when the scenario did, and is skipped where
// no such disk can be had.
inline void on_small_disk(std::size_t bytes, const std::function<void(const std::filesystem::path& disk)>& scenario) {
  char pattern[] = "/tmp/norvel-disk-XXXXXX";
  if (!::mkdtemp(pattern)) GTEST_FAIL() << "no folder for the disk";
  const std::filesystem::path disk = pattern;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (!small_disk_detail::own_mounts() || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, options.c_str()) != 0)
      ::_exit(kNoSmallDisk);
    scenario(disk);
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
  std::error_code ignored;
  std::filesystem::remove(disk, ignored);
  ASSERT_TRUE(waited) << "the child could not be started or waited for";
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSmallDisk)
    GTEST_SKIP() << "no tmpfs can be mounted here (neither as root nor in a user namespace)";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the scenario on the small disk failed (above)";
}

// Fills the disk that holds `folder` to its last byte with the file "filler" there.
inline void fill_disk(const std::filesystem::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  static const char zeros[65536] = {};
  for (std::size_t step = sizeof zeros; step > 0; step /= 2)
    while (::write(fd, zeros, step) == static_cast<ssize_t>(step)) {
    }
  ::close(fd);
}

// Gives the disk's room back.
inline void free_disk(const std::filesystem::path& folder) { std::filesystem::remove(folder / "filler"); }

}  // namespace norvel::testing
