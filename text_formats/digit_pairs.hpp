#pragma once
// Decimal digits written two at a time from a table of the 100 pairs "00"
// to "99": half the divisions of writing them one by one.

#include <array>
#include <cstdint>
#include <cstring>

constexpr std::array<char, 200> make_digit_pairs() {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}

inline constexpr std::array<char, 200> digit_pairs = make_digit_pairs();

// Writes the two digits of value (below 100) at out.
inline void put_digit_pair(char* out, std::uint64_t value) { std::memcpy(out, digit_pairs.data() + 2 * value, 2); }

// Writes the `count` lowest decimal digits of value at out, leading zeros
// included, no terminator.
inline void put_digits(char* out, std::uint64_t value, int count) {
    while (count >= 2) {
        count -= 2;
        put_digit_pair(out + count, value % 100);
        value /= 100;
    }
    if (count == 1) out[0] = static_cast<char>('0' + value % 10);
}
