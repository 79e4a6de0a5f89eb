// Large pages asked for a static array: what it holds stays, untouched
// parts read as zeros, and where the system offers transparent huge pages
// the array gets them. A reserved block is given back whole.
#include "platform/large_pages.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "huge_pages.hpp"

namespace {

constexpr std::size_t block_bytes = std::size_t{8} << 20;
alignas(large_page_alignment) double block[block_bytes / sizeof(double)];
alignas(large_page_alignment) char fresh[std::size_t{8} << 20];

// At least one huge page in the mapping; on a busy kernel with no free 2 MB
// block left none can be given, and that is said rather than failed.
void expect_huge_page(long kb, const char* what) {
    if (kb >= 2048) return;
    if (free_huge_blocks() == 0) GTEST_SKIP() << "the kernel has no free 2 MB block now: no huge page for " << what;
    ADD_FAILURE() << "no huge page for " << what << " (" << kb << " kB), with free 2 MB blocks in the kernel";
}

TEST(LargePages, KeepsContentsAndZeros) {
    for (std::size_t i = 0; i < 1000; ++i) block[i * 7] = static_cast<double>(i) + 0.5;
    // An unaligned start and length, as the request may be given.
    prefer_large_pages(reinterpret_cast<char*>(block) + 100, sizeof block - 300);
    prefer_large_pages(block, sizeof block);
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(block[i * 7], static_cast<double>(i) + 0.5) << i;
    for (std::size_t i = 7000; i < block_bytes / sizeof(double); i += 511) ASSERT_EQ(block[i], 0.0) << i;
}

TEST(LargePages, TouchedArrayGetsHugePagesWhereOffered) {
    std::string modes;
    if (!huge_pages_offered(modes)) GTEST_SKIP() << "no transparent huge pages here: " << modes;
    prefer_large_pages(fresh, sizeof fresh);
    for (std::size_t i = 0; i < sizeof fresh; i += 4096) fresh[i] = 1;
    const long kb = huge_kb_at(fresh + sizeof fresh / 2);
    if (kb < 0) GTEST_SKIP() << "no smaps";
    expect_huge_page(kb, "8 MB asked for them");
}

// The block the run's tables live in: aligned so that every page of it can
// be a large one, zero throughout (the tables' values start as 0.0), its
// pages the system's until they are touched, and large ones where offered.
TEST(LargePages, ReservedBlockIsAlignedZeroAndLarge) {
    constexpr std::size_t bytes = (std::size_t{16} << 20) + 8;  // not a whole number of pages
    auto* const block = static_cast<unsigned char*>(reserve_zeroed_block(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % large_page_alignment, 0u);
    for (std::size_t i = 0; i < bytes; i += 4093) ASSERT_EQ(block[i], 0) << i;
    ASSERT_EQ(block[bytes - 1], 0);
    for (std::size_t i = 0; i < bytes; i += 4096) block[i] = 1;
    block[bytes - 1] = 2;  // the last bytes are the block's too
    EXPECT_EQ(block[bytes - 1], 2);

    std::string modes;
    if (!huge_pages_offered(modes)) GTEST_SKIP() << "no transparent huge pages here: " << modes;
    const long kb = huge_kb_at(block + bytes / 2);
    if (kb < 0) GTEST_SKIP() << "no smaps";
    expect_huge_page(kb, "a block of 16 MB");
}

// The division's block is given back after each pass: a long-lived
// process (the tests, a caller dividing many files) must not collect them.
TEST(LargePages, ReleasedBlockIsGivenBack) {
    constexpr std::size_t bytes = (std::size_t{6} << 20) + 100;
    auto* const block = static_cast<unsigned char*>(reserve_zeroed_block(bytes));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < bytes; i += 4096) block[i] = 1;
    const std::size_t pages = (bytes + 4095) / 4096;
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(block, pages * 4096, resident.data()), 0);
    // Every page of it, the last partial one too, is no longer mapped, nor
    // any page up to the next large page that the block may have kept. All
    // asked before any check is told, into room taken before: a failure's
    // message may map memory of its own.
    const std::size_t large = (bytes + large_page_alignment - 1) / large_page_alignment * large_page_alignment;
    std::vector<int> unmapped(large / 4096);
    release_block(block, bytes);
    for (std::size_t page = 0; page < unmapped.size(); ++page) {
        unsigned char one = 0;
        errno = 0;
        unmapped[page] = mincore(block + page * 4096, 4096, &one) == -1 && errno == ENOMEM;
    }
    for (std::size_t page = 0; page < unmapped.size(); ++page) {
        EXPECT_TRUE(unmapped[page]) << "page " << page << " still mapped";
    }
}

}  // namespace
