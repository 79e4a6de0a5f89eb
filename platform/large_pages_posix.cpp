#include <sys/mman.h>

#include <cstdint>

#include "platform/large_pages.hpp"

void prefer_large_pages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // madvise takes whole pages: the ones wholly inside the range.
    constexpr std::uintptr_t page = 4096;
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
    if (end <= first) return;
    // Refused (no transparent huge pages, an older kernel): small pages, as
    // without the request.
    (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
