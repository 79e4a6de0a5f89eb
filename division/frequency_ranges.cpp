#include "division/frequency_ranges.hpp"

#include <cstddef>
#include <limits>

#include "platform/large_pages.hpp"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

constexpr frequency_span no_span{infinity, -infinity};

// Comparisons that are false for a frequency that is not a number leave it
// out of the span.
void take_in(frequency_span& span, double v) {
    if (v < span.low) span.low = v;
    if (v > span.high) span.high = v;
}

frequency_span joined(const frequency_span& a, const frequency_span& b) {
    return {a.low < b.low ? a.low : b.low, a.high > b.high ? a.high : b.high};
}

// Exact for any v between low and high: a rounded difference never falls as
// v grows, so what holds at the ends bounds every point in between.
bool reaches(const frequency_span& span, double f, double tolerance) {
    return span.high - f > -tolerance && span.low - f < tolerance;
}

}  // namespace

void ranges_block_release::operator()(frequency_span* block) const { release_block(block, bytes); }

frequency_ranges build_frequency_ranges(const double* frequency, std::int32_t last) {
    const std::int32_t blocks = last / range_block_points + 1;
    std::int32_t leaf_base = 1;
    while (leaf_base < blocks) leaf_base *= 2;
    const auto nodes = 2 * static_cast<std::size_t>(leaf_base);
    const std::size_t bytes = (nodes + static_cast<std::size_t>(blocks)) * sizeof(frequency_span);
    // Both arrays in one block on large pages: on small pages a million
    // points' arrays cost hundreds of faults, and the search, which jumps
    // about the tree, would miss the address cache at nearly every step (a
    // descending response's run took a third longer).
    void* const block = reserve_zeroed_block(bytes);
    if (block == nullptr) return {{nullptr, {}}, nullptr, 0, 0};
    frequency_ranges ranges{{static_cast<frequency_span*>(block), {bytes}}, nullptr, leaf_base, blocks};
    ranges.rest = ranges.node.get() + nodes;
    frequency_span* const node = ranges.node.get();
    for (std::int32_t b = 0; b < leaf_base; ++b) {
        frequency_span span = no_span;
        if (b < blocks) {
            const std::int32_t first = b * range_block_points;
            const std::int32_t end = first + range_block_points < last ? first + range_block_points : last;
            for (std::int32_t k = first; k <= end; ++k) take_in(span, frequency[k]);
        }
        node[leaf_base + b] = span;
    }
    for (auto i = static_cast<std::size_t>(leaf_base) - 1; i >= 1; --i) node[i] = joined(node[2 * i], node[2 * i + 1]);
    frequency_span rest = no_span;
    for (std::int32_t b = blocks - 1; b >= 0; --b) {
        rest = joined(node[leaf_base + b], rest);
        ranges.rest[b] = rest;
    }
    return ranges;
}

std::int32_t next_block_reaching(const frequency_ranges& ranges, std::int32_t block, double f, double tolerance) {
    if (block + 1 >= ranges.blocks || !reaches(ranges.rest[static_cast<std::size_t>(block) + 1], f, tolerance))
        return -1;
    const frequency_span* const node = ranges.node.get();
    std::int32_t i = ranges.leaf_base + block;
    for (;;) {
        // On to the subtree just right of node i: up past every right child.
        while (i & 1) i >>= 1;
        if (i == 0) return -1;  // climbed past the root
        ++i;
        // Down its leftmost branch that reaches f; a span that does not
        // reach it sends the search right again.
        while (reaches(node[i], f, tolerance)) {
            if (i >= ranges.leaf_base) return i - ranges.leaf_base;
            i *= 2;
        }
    }
}
