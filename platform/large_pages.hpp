#pragma once
// Large arrays on large pages: each page the system maps costs a fault, and
// where faults are slow (a virtual machine) the four table arrays alone
// cost thousands of them. With 2 MB pages they cost a few dozen.

#include <cstddef>

// Alignment to give a large array so that its pages can be large ones
// throughout. Object files for Windows allow no more than 8 KB.
#ifdef _WIN32
constexpr std::size_t large_page_alignment = 4096;
#else
constexpr std::size_t large_page_alignment = std::size_t{1} << 21;
#endif

// Asks the system to back the given memory (not yet touched, zero-filled
// anonymous memory such as a static array) with large pages as it is
// touched. Nothing is touched or committed here. A refusal changes nothing
// but the speed; where the system offers no such request this does nothing.
void prefer_large_pages(void* start, std::size_t bytes);

// A block of `bytes` for the rest of the process, aligned to
// large_page_alignment, every byte zero, large pages asked for: it is kept
// in whole large pages where it fills more than half of one. Its pages
// are zero-filled by the system as they are first touched: nothing is
// touched here. nullptr when the system gives no such block (a memory
// limit): the caller can still say so.
void* reserve_zeroed_block(std::size_t bytes);

// Gives back a block from reserve_zeroed_block, of the same `bytes`.
void release_block(void* block, std::size_t bytes);
