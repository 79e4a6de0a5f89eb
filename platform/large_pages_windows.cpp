#include <windows.h>

#include "platform/large_pages.hpp"

// Windows gives large pages only to programs holding the right to lock
// memory, and commits them at once, all of them: the tables stay on
// ordinary demand-zero pages there.
void prefer_large_pages(void* start, std::size_t bytes) {
    (void)start;
    (void)bytes;
}

// Committed memory reads as zeros until written, and its start is aligned
// to 64 KB, more than large_page_alignment here.
void* reserve_zeroed_block(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void release_block(void* block, std::size_t bytes) {
    (void)bytes;  // a reservation is given back whole
    (void)VirtualFree(block, 0, MEM_RELEASE);
}
