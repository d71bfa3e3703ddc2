#pragma once

namespace norvel {

// Hands the freed pages of the C heap back to the system. Serving the page
// decompresses every file into a fresh buffer (the event data alone is over
// 2 MB) and frees it once WebKit has its copy; the allocator keeps those
// pages mapped, so an idle program would hold 10-15 MB it no longer uses.
// Costs a walk of the heap (a few milliseconds): call it when work is done,
// not per allocation. Does nothing where the C library offers no trim.
void release_freed_heap();

}  // namespace norvel
