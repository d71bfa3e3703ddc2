// The program's read-only data leaves its resident memory and reads back unchanged.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/read_only_pages.hpp"

namespace norvel {
namespace {

// The resident size in kB of the mapping that starts at `start`, from /proc/self/smaps.
long resident_kb(const void* start) {
  char head[32];
  std::snprintf(head, sizeof head, "%lx-", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(start)));
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    if (line.rfind(head, 0) == 0) inside = true;
    else if (inside && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

TEST(ReadOnlyPages, LeaveResidentMemoryAndReadBackUnchanged) {
  const long page = ::sysconf(_SC_PAGESIZE);
  const std::size_t size = 16 * static_cast<std::size_t>(page);
  char path[] = "/tmp/norvel-pages-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  std::vector<unsigned char> pattern(size);
  for (std::size_t i = 0; i < size; ++i) pattern[i] = static_cast<unsigned char>(i * 7 + i / 4096);
  ASSERT_EQ(::write(fd, pattern.data(), size), static_cast<ssize_t>(size));
  // Mapped as the program's own read-only data is: private, never written.
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  ::unlink(path);
  ASSERT_NE(mapped, MAP_FAILED);
  const auto* bytes = static_cast<const unsigned char*>(mapped);
  ASSERT_EQ(std::vector<unsigned char>(bytes, bytes + size), pattern);
  ASSERT_EQ(resident_kb(mapped), static_cast<long>(size / 1024));

  // Half a page in from either end: only the 14 whole pages inside go.
  release_read_only_pages(std::span(bytes + page / 2, size - page));
  EXPECT_EQ(resident_kb(mapped), 2 * page / 1024);
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + size), pattern);
  EXPECT_EQ(resident_kb(mapped), static_cast<long>(size / 1024));

  // Less than a whole page, and nothing at all: nothing goes.
  release_read_only_pages(std::span(bytes + 1, page));
  release_read_only_pages({});
  EXPECT_EQ(resident_kb(mapped), static_cast<long>(size / 1024));
  ::munmap(mapped, size);
}

}  // namespace
}  // namespace norvel
