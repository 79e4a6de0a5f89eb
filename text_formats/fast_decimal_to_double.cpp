#include "text_formats/fast_decimal_to_double.hpp"

#include <bit>
#include <limits>

#include "platform/debug_assert.hpp"
#include "text_formats/powers_of_five_128.hpp"

bool fast_decimal_to_double(std::uint64_t digits, int exponent, double& out) {
    if (digits == 0 || exponent < smallest_power_of_five) {
        // Below 10^19 * 10^-343 < 2^-1075: short of half the smallest
        // subnormal.
        out = 0.0;
        return true;
    }
    if (exponent > largest_power_of_five) {
        // At least 10^309: past the halfway point above the largest double.
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    // digits * 10^e = w * 5^e * 2^(e - lz), with w the digits moved up to
    // the top bit, and 5^e = (factor + d) * 2^shift, 0 <= d < 1. So the
    // value is x * 2^(64 + shift + e - lz) with x = w * (factor + d) / 2^64,
    // and x lies in [h, h + 2) for h the top 128 bits of w * factor: the
    // dropped low bits and w * d each add less than 1.
    const int lz = std::countl_zero(digits);
    const std::uint64_t w = digits << lz;
    const power_of_five_128& f = power_of_five(exponent);
    const uint128 h = top_of_product(w, f);  // in [2^126, 2^128)
    const int base = 64 + f.shift + exponent - lz;
    const int top = 127 - std::countl_zero(static_cast<std::uint64_t>(h >> 64));  // 126 or 127
    // w and the factor each have their top bit set, so their product does
    // too, at bit 127 or 126: the cut below then leaves 53 bits or fewer.
    FRQ_DEBUG_ASSERT(top == 126 || top == 127);
    // The bits of h below the double's last significand bit: 53 bits kept
    // for a normal double, fewer where the value is subnormal (the last
    // bit's weight is never below 2^-1074).
    int cut = top - 52;
    if (base + cut < -1074) cut = -1074 - base;
    if (cut >= 130) {
        // x < 2^128 + 2 is below half the last bit's weight, 2^(cut - 1).
        out = 0.0;
        return true;
    }
    if (cut > 127) return false;  // beside half the smallest subnormal
    const uint128 one = 1;
    const uint128 half = one << (cut - 1);
    const uint128 rest = h & ((one << cut) - 1);
    std::uint64_t m = static_cast<std::uint64_t>(h >> cut);
    // x - m * 2^cut lies in [rest, rest + 2): wholly at or below half, or
    // wholly above it (where it passes 2^cut it rounds to m + 1 all the
    // same); otherwise the exact conversion decides.
    if (rest > half) {
        ++m;
    } else if (rest + 2 > half) {
        return false;
    }
    // At most 53 bits, and 53 only where the value is normal: at least
    // 2^52, or the carry of a subnormal into the smallest normal.
    FRQ_DEBUG_ASSERT(m <= std::uint64_t{1} << 53);
    FRQ_DEBUG_ASSERT(m >= std::uint64_t{1} << 52 || base + cut == -1074);
    // m * 2^(base + cut), m at most 2^53. Laid into a double's bits, m's
    // top bit lands in the exponent field: carried up to 2^53 it moves the
    // exponent by one, and a subnormal's m of 2^52 is the smallest normal.
    // With the exponent at most 308 the exponent field stays below 2^12:
    // whatever lies past the largest double shows as bits at or above an
    // infinity's.
    const int weight = base + cut;
    constexpr std::uint64_t infinity_bits = 0x7ff0000000000000u;
    const std::uint64_t bits = (static_cast<std::uint64_t>(weight + 1074) << 52) + m;
    out = bits >= infinity_bits ? std::numeric_limits<double>::infinity() : std::bit_cast<double>(bits);
    return true;
}
