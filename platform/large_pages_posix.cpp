#include <sys/mman.h>

#include <cstdint>

#include "platform/large_pages.hpp"

void prefer_large_pages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // madvise takes whole pages: the ones wholly inside the range.
    constexpr std::size_t page = 4096;
    auto* const begin = static_cast<char*>(start);
    const std::size_t skip = (page - reinterpret_cast<std::uintptr_t>(begin) % page) % page;
    if (bytes <= skip) return;
    const std::size_t length = (bytes - skip) / page * page;
    if (length == 0) return;
    // Refused (no transparent huge pages, an older kernel): small pages, as
    // without the request.
    (void)madvise(begin + skip, length, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
