#pragma once
// Decimal digits of a 64-bit real, as both renderings take them: the value's
// 17 significant digits rounded half up from its exact binary value, then
// cut to the digits kept and rounded half up again.

#include <cstdint>

constexpr int max_kept_digits = 40;

struct kept_digits {
    char digits[max_kept_digits];  // `count` characters, no terminator
    int count;
    int exponent;  // power of ten of the first digit
    bool negative;
};

struct digits17 {
    char digits[17];
    int exponent;  // power of ten of the first digit
};

// The 17 significant digits of a finite, positive value, rounded half up
// from its exact binary value.
digits17 exact_digits17(double magnitude);

// Keeps n significant digits (1 to max_kept_digits) of any value. Zero gives
// zeros with exponent 0 and no sign; infinities give "1#INF" and NaNs "1#IND"
// (filled with zeros or cut to n) with exponent 0.
kept_digits keep_digits(double value, int n);

// The same for finite, positive values, through the exact 17-digit form
// only; keep_digits takes a faster route where it can prove the same result.
kept_digits keep_digits_exact(double magnitude, int n);

// Kept digits as one integer: `digits` has exactly n decimal digits (below
// 10^n, at least 10^(n-1)), the first of them at power of ten `exponent`.
struct kept_number {
    std::uint64_t digits;
    int exponent;
};

// The fast route to the 17-digit form of a finite, positive value, as an
// integer of 17 digits: the same digits as the exact route where it can
// prove them, and digits 0 where only that can tell (or the value is out of
// its range: zero, infinities, NaNs, and magnitudes below 2^-970, about
// 1e-292).
kept_number seventeen_digits_fast(double magnitude);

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

// n (1 to 17) of the 17 digits, rounded half up: half a unit of the last
// kept digit added, then the rest cut. A carry out of the first digit
// (9.99995 kept to five digits) gives 10^(n-1) and moves the exponent.
// Inline, so that a constant n divides by a constant.
inline kept_number round_to_kept(kept_number d17, int n) {
    const std::uint64_t unit = powers_of_ten_u64[17 - n];
    const std::uint64_t kept = (d17.digits + unit / 2) / unit;
    if (kept == powers_of_ten_u64[n]) return {kept / 10, d17.exponent + 1};
    return {kept, d17.exponent};
}

// Both steps: n kept digits (1 to 17), as integer and as characters.
bool keep_number_fast(double magnitude, int n, kept_number& out);
bool keep_digits_fast(double magnitude, int n, kept_digits& out);
