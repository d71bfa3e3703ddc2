#include "heap_release.hpp"

#include <cstdlib>  // first: it defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace norvel {

void release_freed_heap() {
#if defined(__GLIBC__)
  malloc_trim(0);  // 0: keep no padding at the top of the heap
#endif
}

}  // namespace norvel
