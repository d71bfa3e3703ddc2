// What a drawn frame's new memory costs on this machine, for the month step
// bench: without GPU compositing, each frame WebKitGTK paints is drawn into
// a new shared-memory bitmap the size of the repainted area (a memfd, mapped
// by the web process to draw and by the program's process to copy), so
// every page of it is touched for the first time within that frame. This
// does the same with an area of the given size and times, in milliseconds:
//
//   norvel-fresh-bitmap WIDTH HEIGHT [REPEATS]
//   -> FIRST_WRITE_MS REWRITE_MS SECOND_MAPPING_READ_MS
//
// FIRST_WRITE_MS: filling the new mapping once (as the frame's first fill
// does); REWRITE_MS: filling it again, its pages now present (what the same
// drawing costs without the new memory); SECOND_MAPPING_READ_MS: reading
// it through a second mapping of the same memory (as the program's process
// copies the frame). Each the median of REPEATS (default 9) new bitmaps.
// On a machine where a first touch of a page is cheap the first two are
// close; in a virtual machine whose page faults are slow they are not.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Timings {
  double first_write = 0;
  double rewrite = 0;
  double second_mapping_read = 0;
};

// One new bitmap of `bytes` (> 0), as a frame's; false when the memory
// cannot be had.
bool time_one(size_t bytes, Timings& out) {
  const int memory = memfd_create("norvel-fresh-bitmap", MFD_CLOEXEC);
  if (memory < 0) return false;
  bool ok = false;
  if (ftruncate(memory, static_cast<off_t>(bytes)) == 0) {
    void* drawn = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
    void* copied = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, memory, 0);
    if (drawn != MAP_FAILED && copied != MAP_FAILED) {
      auto* pixels = static_cast<unsigned char*>(drawn);
      const auto start = Clock::now();
      std::memset(pixels, 0xee, bytes);
      const auto written = Clock::now();
      std::memset(pixels, 0xdd, bytes);
      const auto rewritten = Clock::now();
      // One read of each cache line, summed so that the reads stay.
      const auto* seen = static_cast<const unsigned char*>(copied);
      unsigned sum = 0;
      for (size_t at = 0; at < bytes; at += 64) sum += seen[at];
      const auto read = Clock::now();
      out = {ms_between(start, written), ms_between(written, rewritten), ms_between(rewritten, read)};
      ok = sum == 0xdd * ((bytes + 63) / 64);
    }
    if (drawn != MAP_FAILED) munmap(drawn, bytes);
    if (copied != MAP_FAILED) munmap(copied, bytes);
  }
  close(memory);
  return ok;
}

// A whole number in [1, limit], or 0.
long whole(const char* text, long limit) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= 1 && value <= limit ? value : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const long width = argc >= 3 ? whole(argv[1], 16384) : 0;
  const long height = argc >= 3 ? whole(argv[2], 16384) : 0;
  const long repeats = argc >= 4 ? whole(argv[3], 1000) : 9;
  if (argc < 3 || argc > 4 || !width || !height || !repeats) {
    std::fprintf(stderr, "usage: norvel-fresh-bitmap WIDTH HEIGHT [REPEATS] (pixels up to 16384, repeats up to 1000)\n");
    return 2;
  }
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;  // 32-bit pixels
  std::vector<double> first_write, rewrite, second_mapping_read;
  for (long turn = 0; turn < repeats; ++turn) {
    Timings one;
    if (!time_one(bytes, one)) {
      std::fprintf(stderr, "norvel-fresh-bitmap: cannot map %zu bytes of shared memory\n", bytes);
      return 1;
    }
    first_write.push_back(one.first_write);
    rewrite.push_back(one.rewrite);
    second_mapping_read.push_back(one.second_mapping_read);
  }
  std::printf("%.2f %.2f %.2f\n", median(first_write), median(rewrite), median(second_mapping_read));
  return 0;
}
