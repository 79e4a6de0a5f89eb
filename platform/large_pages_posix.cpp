#include <sys/mman.h>

#include <cstdint>

#include "platform/large_pages.hpp"

namespace {

constexpr std::size_t page = 4096;

// What reserve_zeroed_block keeps of a block of `bytes` and release_block
// gives back: whole pages, and whole large pages where the block fills more
// than half of one, as the system gives a large page only for a whole one.
std::size_t kept_bytes(std::size_t bytes) {
    const std::size_t unit = bytes > large_page_alignment / 2 ? large_page_alignment : page;
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

void prefer_large_pages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // madvise takes whole pages: the ones wholly inside the range.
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

void* reserve_zeroed_block(std::size_t bytes) {
    // Anonymous memory is zero-filled on first touch; mapped with room to
    // spare, the aligned part is kept and the rest given back.
    const std::size_t spare = large_page_alignment;
    const std::size_t kept = kept_bytes(bytes);
    void* const mapped = mmap(nullptr, kept + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* const start = static_cast<char*>(mapped);
    const std::size_t head = (spare - reinterpret_cast<std::uintptr_t>(start) % spare) % spare;
    if (head > 0) (void)munmap(start, head);
    if (spare > head) (void)munmap(start + head + kept, spare - head);
    prefer_large_pages(start + head, kept);
    return start + head;
}

void release_block(void* block, std::size_t bytes) { (void)munmap(block, kept_bytes(bytes)); }
