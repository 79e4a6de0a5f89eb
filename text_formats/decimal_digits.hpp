#pragma once
// Decimal digits of a 64-bit real, as both renderings take them: the value's
// 17 significant digits rounded half up from its exact binary value, then
// cut to the digits kept and rounded half up again. The renderings only lay
// them out.

#include <cstdint>
#include <limits>

// Kept digits as one integer: `digits` has exactly n decimal digits (below
// 10^n, at least 10^(n-1)), the first of them at power of ten `exponent`.
struct kept_number {
    std::uint64_t digits;
    int exponent;
};

constexpr std::uint64_t power_of_ten_u64(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// 10^0 to 10^18, for lookups that a constant index folds into a constant.
inline constexpr std::uint64_t powers_of_ten_u64[] = {
    power_of_ten_u64(0),  power_of_ten_u64(1),  power_of_ten_u64(2),  power_of_ten_u64(3),  power_of_ten_u64(4),
    power_of_ten_u64(5),  power_of_ten_u64(6),  power_of_ten_u64(7),  power_of_ten_u64(8),  power_of_ten_u64(9),
    power_of_ten_u64(10), power_of_ten_u64(11), power_of_ten_u64(12), power_of_ten_u64(13), power_of_ten_u64(14),
    power_of_ten_u64(15), power_of_ten_u64(16), power_of_ten_u64(17), power_of_ten_u64(18)};

// Half-up rounding, the one place digits are rounded: `whole` has kept +
// dropped digits (kept 1 to 17, dropped 0 to 17, whole below 10^18), the
// first of them at power of ten `exponent`, and half_or_more tells whether
// what follows its last digit is at least half a unit of it. The dropped
// digits go, half a unit of the last kept digit added first. Worked on twice
// the value, the half as its lowest bit: dropping digits, that half never
// carries (what follows them cannot turn a 4 into a 5); with none dropped it
// is what rounds up. A carry out of the first digit (99995 kept to four
// digits) gives 10^(kept - 1) and moves the exponent. Inline, so that
// constant digit counts divide by constants.
inline kept_number round_half_up(std::uint64_t whole, bool half_or_more, int kept, int dropped, int exponent) {
    const std::uint64_t unit = powers_of_ten_u64[dropped];
    const std::uint64_t rounded = (2 * whole + (half_or_more ? 1 : 0) + unit) / (2 * unit);
    if (rounded == powers_of_ten_u64[kept]) return {rounded / 10, exponent + 1};
    return {rounded, exponent};
}

// The 17-digit form of a finite, positive value: its exact binary value
// rounded half up to 17 significant digits, as an integer of 17 digits.
// Every kept digit count is cut from it, so that the renderings agree
// whatever their precision.
//
// The fast route reads it from the top bits of a 64 x 128-bit product of
// the value's significand with a power of ten; it gives digits 0 where only
// the exact route can tell, and out of its range (zero, infinities, NaNs,
// and magnitudes below 2^-970, about 1e-292). The positive form takes a
// value already known to be finite and positive, as the renderings have
// it, and does not look at it again.
kept_number seventeen_digits_fast_positive(double magnitude);
inline bool finite_and_positive(double magnitude) {
    return magnitude > 0 && magnitude <= std::numeric_limits<double>::max();
}
inline kept_number seventeen_digits_fast(double magnitude) {
    if (!finite_and_positive(magnitude)) return {0, 0};
    return seventeen_digits_fast_positive(magnitude);
}
// The exact route, from the library's correctly rounded to_chars, with its
// ties (to even) found beforehand and sent up.
kept_number seventeen_digits_exact(double magnitude);

// n (1 to 17) digits kept from the 17-digit form.
inline kept_number round_to_kept(kept_number d17, int n) {
    return round_half_up(d17.digits, false, n, 17 - n, d17.exponent);
}

// Both routes, each on its own, for the tests that hold one against the
// other; the fast one declines (returns false) where it cannot tell, or n
// is out of range. The positive form, as the renderings call it, takes a
// value already known to be finite and positive.
inline bool keep_number_fast_positive(double magnitude, int n, kept_number& out) {
    if (n < 1 || n > 17) return false;
    const kept_number d17 = seventeen_digits_fast_positive(magnitude);
    if (d17.digits == 0) return false;
    out = round_to_kept(d17, n);
    return true;
}
inline bool keep_number_fast(double magnitude, int n, kept_number& out) {
    return finite_and_positive(magnitude) && keep_number_fast_positive(magnitude, n, out);
}
inline kept_number keep_number_exact(double magnitude, int n) {
    return round_to_kept(seventeen_digits_exact(magnitude), n);
}

// The n (1 to 17) significant digits that the renderings keep of a finite,
// positive value: the fast route where it can prove them, the exact one
// otherwise. Always inline, so that a rendering's constant n divides by
// constants.
[[gnu::always_inline]] inline kept_number keep_number(double magnitude, int n) {
    kept_number kept;
    if (keep_number_fast_positive(magnitude, n, kept)) return kept;
    return keep_number_exact(magnitude, n);
}
