#include "read_only_pages.hpp"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace norvel {

void release_read_only_pages(std::span<const unsigned char> bytes) {
#if defined(__linux__)
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (page_size <= 0 || bytes.empty()) return;
  const auto page = static_cast<std::uintptr_t>(page_size);
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t end = begin + bytes.size();
  const std::uintptr_t first = (begin + page - 1) / page * page;  // the first whole page
  const std::uintptr_t last = end / page * page;                  // one past the last whole page
  if (first >= last) return;
  // MADV_DONTNEED on a private file mapping that was never written drops the
  // process's mapping of those pages; the file's pages stay in the page
  // cache, and a read faults them back in unchanged.
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
  (void)bytes;
#endif
}

}  // namespace norvel
