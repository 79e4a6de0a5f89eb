// The digits both renderings keep. The exact route takes the 17-digit form
// from the library's correctly rounded to_chars, with its ties (to even)
// found beforehand and sent up. The fast route takes it from the top bits of
// a 64 x 128-bit product of the value's significand with a power of ten,
// and declines in the rare case that those bits cannot settle it.

#include "text_formats/decimal_digits.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/debug_assert.hpp"
#include "text_formats/digit_pairs.hpp"
#include "text_formats/powers_of_five_128.hpp"

namespace {

// A finite, positive double as significand * 2^e2, exactly.
struct binary_form {
    std::uint64_t significand;
    int e2;
};

binary_form binary_of(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e2 = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e2 = biased - 1075;
    }
    return {m, e2};
}

// The same with an odd significand (trailing zero bits moved into the
// exponent).
binary_form odd_binary_of(double magnitude) {
    const binary_form b = binary_of(magnitude);
    const int zeros = std::countr_zero(b.significand);
    return {b.significand >> zeros, b.e2 + zeros};
}

// If the value's exact decimal expansion has exactly 18 significant digits,
// rounding it to 17 is a tie (its last digit is then 5). Returns the 18
// digits as an integer, or 0 when there is no tie.
//
// Integers never tie here: an 18-digit integer ending in 5 * 10^j would need
// an odd part wider than 53 bits.
std::uint64_t tie_digits18(double magnitude) {
    const binary_form b = odd_binary_of(magnitude);
    if (b.e2 >= 0) return 0;
    const int k = -b.e2;  // value = odd * 5^k / 10^k
    constexpr std::uint64_t limit = power_of_ten_u64(18);
    std::uint64_t p = b.significand;
    for (int i = 0; i < k; ++i) {
        if (p > (limit - 1) / 5) return 0;
        p *= 5;
    }
    return p >= power_of_ten_u64(17) ? p : 0;
}

void fill_special(kept_digits& out, const char* text, int n) {
    const int len = static_cast<int>(std::strlen(text));
    for (int i = 0; i < n; ++i) out.digits[i] = i < len ? text[i] : '0';
    out.count = n;
    out.exponent = 0;
}

// The fast route, in four steps: the value's significand aligned to its top
// bit; the value scaled by a power of ten to 17 or 18 integer digits, read
// from a 128-bit product; those rounded to the 17-digit form; that rounded
// to the digits kept (round_to_kept, in the header).

// 5^q fits in 128 bits up to q = 55: there the table's factor is exact.
constexpr int largest_exact_power_of_five = 55;
constexpr uint128 power_of_five_u128(int q) {
    uint128 p = 1;
    for (int i = 0; i < q; ++i) p *= 5;
    return p;
}
static_assert(power_of_five_u128(largest_exact_power_of_five) > ~uint128{0} / 5);  // 5^56 would not fit

constexpr std::uint64_t ten_to_16 = power_of_ten_u64(16);
constexpr std::uint64_t ten_to_17 = power_of_ten_u64(17);

// A positive double as significand * 2^(top - 63), the significand's top
// bit set: 2^top <= value < 2^(top + 1).
struct top_aligned {
    std::uint64_t significand;
    int top;
};

top_aligned align_to_top(double magnitude) {
    const binary_form b = binary_of(magnitude);
    const int shift = std::countl_zero(b.significand);
    return {b.significand << shift, b.e2 + 63 - shift};
}

// The value times 10^(16 - x), x the power of ten at or below 2^top: so
// 10^16 <= whole < 2 * 10^17 (the value lies below 20 * 10^x).
struct scaled_value {
    std::uint64_t whole;
    bool half_or_more;  // the fraction of the scaled value is 1/2 or more
    int x;
};

// Whether the value times 10^q is an integer, for q below 0: round values
// from 10^17 up, such as 1e18 or 2^60.
bool scaled_is_integer(top_aligned v, int q) {
    constexpr int largest_dividing_five = 22;  // 5^23 is wider than a significand
    if (q >= 0 || q < -largest_dividing_five) return false;
    // value * 10^q = odd * 2^(top - 63 + zeros + q) / 5^-q
    const int zeros = std::countr_zero(v.significand);
    const std::uint64_t odd = v.significand >> zeros;
    return v.top - 63 + zeros + q >= 0 && odd % static_cast<std::uint64_t>(power_of_five_u128(-q)) == 0;
}

bool scale_by_power_of_ten(top_aligned v, scaled_value& out) {
    // floor(top * log10(2)), exact for every top bit of a double (-1074 to
    // 1023).
    const int x = (v.top * 78913) >> 18;
    const int q = 16 - x;
    if (q > largest_power_of_five) return false;  // below 2^-970, about 1e-292
    const power_of_five_128& f = power_of_five(q);
    // With 5^q = (factor + d) * 2^shift, 0 <= d < 1, the scaled value is
    // significand * (factor + d) * 2^(shift + q + top - 63) = (t + e) *
    // 2^-cut, t the top 128 bits of significand * factor. The error e, from
    // the dropped low bits and from significand * d (each below 2^64), lies
    // in [0, 2), and in [0, 1) when the factor is exact. So the bits of t
    // from the half bit up (the half bit is bit cut - 1) are the true ones,
    // unless the factor is cut and every bit of t below the half bit is
    // one. Then the scaled value may be an integer that t lies just below,
    // which the value's own bits show; otherwise only the exact digits tell.
    const uint128 t = top_of_product(v.significand, f);
    const int cut = -(f.shift + q + v.top + 1);
    // t lies in [2^126, 2^128) and whole in [2^53, 2^58): cut is 69 to 74,
    // and the whole and the half bit are in t's upper half.
    FRQ_DEBUG_ASSERT(cut >= 69 && cut <= 74);
    const auto upper = static_cast<std::uint64_t>(t >> 64);
    const auto lower = static_cast<std::uint64_t>(t);
    const int half_bit = cut - 65;
    const std::uint64_t below_half = (std::uint64_t{1} << half_bit) - 1;
    const bool exact = q >= 0 && q <= largest_exact_power_of_five;
    out.whole = upper >> (half_bit + 1);
    out.half_or_more = ((upper >> half_bit) & 1) != 0;
    if (!exact && (upper & below_half) == below_half && lower == ~std::uint64_t{0}) {
        if (!scaled_is_integer(v, q)) return false;
        // t is the integer less one (e is 1 then): every bit up to the half
        // bit is set.
        FRQ_DEBUG_ASSERT(out.half_or_more);
        ++out.whole;
        out.half_or_more = false;
    }
    out.x = x;
    FRQ_DEBUG_ASSERT(out.whole >= ten_to_16 && out.whole < 2 * ten_to_17);
    return true;
}

// The 17-digit form as an integer, rounded half up. An 18-digit whole
// drops its last digit: the fraction beyond it cannot turn a 4 into a 5. A
// carry out of the first digit gives 10^16 and moves the exponent.
kept_number seventeen_digits(scaled_value s) {
    const bool eighteen = s.whole >= ten_to_17;
    const std::uint64_t dropped = (s.whole + 5) / 10;
    const std::uint64_t rounded = s.whole + (s.half_or_more ? 1 : 0);
    if (rounded == ten_to_17) return {ten_to_16, s.x + 1};
    return {eighteen ? dropped : rounded, s.x + (eighteen ? 1 : 0)};
}

}  // namespace

kept_number seventeen_digits_fast(double magnitude) {
    if (!(magnitude > 0 && magnitude <= std::numeric_limits<double>::max())) return {0, 0};
    scaled_value s;
    if (!scale_by_power_of_ten(align_to_top(magnitude), s)) return {0, 0};
    const kept_number d17 = seventeen_digits(s);
    FRQ_DEBUG_ASSERT(d17.digits >= ten_to_16 && d17.digits < ten_to_17);
    return d17;
}

bool keep_number_fast(double magnitude, int n, kept_number& out) {
    if (n < 1 || n > 17) return false;
    const kept_number d17 = seventeen_digits_fast(magnitude);
    if (d17.digits == 0) return false;
    out = round_to_kept(d17, n);
    return true;
}

bool keep_digits_fast(double magnitude, int n, kept_digits& out) {
    kept_number k;
    if (!keep_number_fast(magnitude, n, k)) return false;
    put_digits(out.digits, k.digits, n);
    out.count = n;
    out.exponent = k.exponent;
    return true;
}

digits17 exact_digits17(double magnitude) {
    digits17 d{};
    if (const std::uint64_t p = tie_digits18(magnitude); p != 0) {
        std::uint64_t up = p / 10 + 1;  // the tie goes up
        // The 18-digit expansion is p * 10^-k with p < 10^18.
        const binary_form b = odd_binary_of(magnitude);
        d.exponent = 17 + b.e2;
        if (up == power_of_ten_u64(17)) {
            up /= 10;
            ++d.exponent;
        }
        put_digits(d.digits, up, 17);
        return d;
    }
    // Exact rounding, ties to even; ties were settled above.
    // "d.", 16 digits and an exponent of at most "e-324".
    char text[40];
    static_assert(sizeof text >= 2 + 16 + 5);
    const auto r = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16);
    d.digits[0] = text[0];
    std::memcpy(d.digits + 1, text + 2, 16);
    const char* e = text + 18;  // "e+XX" or "e-XXX"
    int exponent = 0;
    std::from_chars(e + 2, r.ptr, exponent);
    d.exponent = e[1] == '-' ? -exponent : exponent;
    return d;
}

kept_digits keep_digits_exact(double magnitude, int n) {
    kept_digits out{};
    const digits17 d = exact_digits17(magnitude);
    out.exponent = d.exponent;
    out.count = n;
    for (int i = 0; i < n; ++i) out.digits[i] = i < 17 ? d.digits[i] : '0';
    if (n < 17 && d.digits[n] >= '5') {
        int i = n - 1;
        while (i >= 0 && out.digits[i] == '9') out.digits[i--] = '0';
        if (i >= 0) {
            ++out.digits[i];
        } else {
            out.digits[0] = '1';  // carry out of the first digit
            ++out.exponent;
        }
    }
    return out;
}

kept_digits keep_digits(double value, int n) {
    if (n < 1) n = 1;
    if (n > max_kept_digits) n = max_kept_digits;
    kept_digits out{};
    const bool sign = std::signbit(value);
    if (std::isnan(value)) {
        // Shown as a NaN from an invalid operation, whatever sign bit the
        // processor left on it.
        fill_special(out, "1#IND", n);
        out.negative = true;
        return out;
    }
    if (std::isinf(value)) {
        fill_special(out, "1#INF", n);
        out.negative = sign;
        return out;
    }
    if (value == 0) {
        fill_special(out, "0", n);
        out.negative = false;
        return out;
    }
    const double magnitude = std::fabs(value);
    // Past 17 digits the 17-digit form is followed by zeros.
    const int fast_count = std::min(n, 17);
    if (keep_digits_fast(magnitude, fast_count, out)) {
        for (int i = fast_count; i < n; ++i) out.digits[i] = '0';
        out.count = n;
    } else {
        out = keep_digits_exact(magnitude, n);
    }
    out.negative = sign;
    return out;
}
