#pragma once
// Large arrays on large pages: each page the system maps costs a fault, and
// where faults are slow (a virtual machine) the four table arrays alone
// cost thousands of them. With 2 MB pages they cost a few dozen.

#include <cstddef>

// Alignment to give a large static array so that its pages can be large
// ones throughout. Object files for Windows allow no more than 8 KB.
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
