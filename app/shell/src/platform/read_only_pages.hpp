#pragma once

#include <cstddef>
#include <span>

namespace norvel {

// Takes the memory pages that lie wholly inside `bytes`, a part of the
// program's own read-only data (an embedded file), out of the process's
// resident memory; the bytes stay readable, and a later read maps them in
// again from the program's file. The program's embedded files (the page,
// compressed, and the built-in event data, over 3 MB together) are read at
// start-up and then rarely, yet the pages read would otherwise count in the
// program's memory for its whole life. Pages only partly inside `bytes`
// are left alone. Never call it on data that the program writes or that
// lies in writable memory: there the kernel would give back zeroes or the
// file's original bytes. Does nothing where the system offers no such
// advice.
void release_read_only_pages(std::span<const unsigned char> bytes);

}  // namespace norvel
