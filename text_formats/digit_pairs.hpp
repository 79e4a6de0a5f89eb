#pragma once
// Decimal digits written two at a time from a table of the 100 pairs "00"
// to "99": half the divisions of writing them one by one.

#include <array>
#include <cstdint>
#include <cstring>

constexpr std::array<char, 200> make_digit_pairs() {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}

inline constexpr std::array<char, 200> digit_pairs = make_digit_pairs();

// Writes the two digits of value (below 100) at out.
inline void put_digit_pair(char* out, std::uint64_t value) { std::memcpy(out, digit_pairs.data() + 2 * value, 2); }

// Writes the four digits of value (below 10^4) at out: two pairs, each
// found apart from the other.
inline void put_four_digits(char* out, std::uint64_t value) {
    put_digit_pair(out, value / 100);
    put_digit_pair(out + 2, value % 100);
}

// Writes the `count` lowest decimal digits of value at out, leading zeros
// included, no terminator. Blocks of four digits from the end: the digits
// of a block do not wait for one another, so few divisions follow in turn.
inline void put_digits(char* out, std::uint64_t value, int count) {
    while (count >= 4) {
        count -= 4;
        put_four_digits(out + count, value % 10000);
        value /= 10000;
    }
    if (count >= 2) {
        count -= 2;
        put_digit_pair(out + count, value % 100);
        value /= 100;
    }
    if (count == 1) out[0] = static_cast<char>('0' + value % 10);
}
