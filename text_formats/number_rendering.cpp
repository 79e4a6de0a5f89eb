#include "text_formats/number_rendering.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/debug_assert.hpp"
#include "text_formats/decimal_digits.hpp"
#include "text_formats/digit_pairs.hpp"

namespace {

// The longest text before padding: sign, digit, ".", the fraction and a
// five-character exponent. A g rendering is shorter: one fraction digit
// fewer in that form, or sign, "0.", three zeros and the digits.
constexpr int longest_text = 1 + 1 + 1 + max_render_precision + 5;
static_assert(longest_text <= render_capacity && max_render_width <= render_capacity);
// The most digits a rendering shows: the e rendering one more than its
// precision.
constexpr int max_shown_digits = max_render_precision + 1;

int clamp_width(int width) { return std::clamp(width, 0, max_render_width); }
int clamp_precision(int precision) { return std::clamp(precision, 0, max_render_precision); }

// "e" and the exponent's sign and three digits, for every exponent a double
// can show (1e-324 to 1e308), from a table of the four characters after "e".
constexpr int smallest_exponent = -324;
constexpr int largest_exponent = 308;
using exponent_text = std::array<char, 4>;

constexpr std::array<exponent_text, largest_exponent - smallest_exponent + 1> make_exponent_texts() {
    std::array<exponent_text, largest_exponent - smallest_exponent + 1> texts{};
    for (int x = smallest_exponent; x <= largest_exponent; ++x) {
        const int magnitude = x < 0 ? -x : x;
        texts[static_cast<std::size_t>(x - smallest_exponent)] = {
            x < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 100), static_cast<char>('0' + magnitude / 10 % 10),
            static_cast<char>('0' + magnitude % 10)};
    }
    return texts;
}

constexpr auto exponent_texts = make_exponent_texts();

char* put_exponent(char* p, int exponent) {
    FRQ_DEBUG_ASSERT(exponent >= smallest_exponent && exponent <= largest_exponent);
    *p = 'e';
    std::memcpy(p + 1, exponent_texts[static_cast<std::size_t>(exponent - smallest_exponent)].data(),
                sizeof(exponent_text));
    return p + 5;
}

// Moves the text in out[0, length) right so that it ends at width, with
// blanks before it; returns the final length.
int fill_left(char* out, int length, int width) {
    if (length >= width) return length;
    const int pad = width - length;
    std::memmove(out + pad, out, static_cast<std::size_t>(length));
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    return width;
}

// A value's digits as characters, as the g rendering and the e rendering's
// rarer cases lay them out: the kept digits, zeros past the 17-digit form,
// or the fixed texts of zero, infinities and NaNs (filled with zeros or cut
// to the count) with exponent 0.
struct digit_text {
    char digits[max_shown_digits];  // the count asked for, no terminator
    int exponent;                   // power of ten of the first digit
    bool negative;
};

digit_text fixed_text(const char* text, int n, bool negative) {
    digit_text d{};
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < n; ++i) d.digits[i] = i < length ? text[i] : '0';
    d.negative = negative;
    return d;
}

// n digits (1 to max_shown_digits) of any value.
digit_text digits_of(double value, int n) {
    // A NaN is shown as one from an invalid operation, whatever sign bit the
    // processor left on it.
    if (std::isnan(value)) return fixed_text("1#IND", n, true);
    if (std::isinf(value)) return fixed_text("1#INF", n, std::signbit(value));
    if (value == 0) return fixed_text("0", n, false);
    const int kept = std::min(n, 17);
    const kept_number k = keep_number(std::fabs(value), kept);
    digit_text d;
    put_digits(d.digits, k.digits, kept);
    for (int i = kept; i < n; ++i) d.digits[i] = '0';
    d.exponent = k.exponent;
    d.negative = std::signbit(value);
    return d;
}

// The e-style body: sign, first digit, "." and the fraction digits.
char* put_e_body(char* p, const digit_text& d, int fraction_digits) {
    if (d.negative) *p++ = '-';
    *p++ = d.digits[0];
    if (fraction_digits > 0) {
        *p++ = '.';
        std::memcpy(p, d.digits + 1, static_cast<std::size_t>(fraction_digits));
        p += fraction_digits;
    }
    return p;
}

// Length of an e-style text before padding: sign, first digit, "." and
// the fraction when there is one, and the five-character exponent.
int e_text_length(bool negative, int precision) {
    return static_cast<int>(negative) + 1 + (precision > 0 ? precision + 1 : 0) + 5;
}

// The e-style text from digits kept as an integer, filled on the left to
// width. The length is known before writing, so the blanks go first and
// nothing is moved; up to a width of 16 (the result file's 14) they go in
// one store, which may also blank a few bytes past the text, within the
// output's capacity.
inline int put_e_number(char* out, int width, bool negative, kept_number k, int precision) {
    constexpr char sixteen_blanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    static_assert(sizeof sixteen_blanks <= render_capacity);
    const int length = e_text_length(negative, precision);
    const int pad = std::max(width - length, 0);
    if (width <= 16) {
        std::memcpy(out, sixteen_blanks, sizeof sixteen_blanks);
    } else {
        std::memset(out, ' ', static_cast<std::size_t>(pad));
    }
    char* p = out + pad;
    *p = '-';
    p += static_cast<int>(negative);
    if (precision > 0) {
        // Every digit one place on, then the first moved before the ".".
        put_digits(p + 1, k.digits, precision + 1);
        p[0] = p[1];
        p[1] = '.';
        p += precision + 2;
    } else {
        *p++ = static_cast<char>('0' + k.digits);
    }
    const char* const end = put_exponent(p, k.exponent);
    FRQ_DEBUG_ASSERT(end - out == pad + length && pad + length <= render_capacity);
    return static_cast<int>(end - out);
}

// The e rendering from digits as characters: zero, infinities, NaNs and
// more digits than the 17-digit form holds. Kept out of line, so that the
// common route's frame stays small.
[[gnu::noinline]] int render_e_through_characters(double value, int width, int precision, char* out) {
    const digit_text d = digits_of(value, precision + 1);
    // The length is known before writing (the exponent always takes five
    // characters), so the blanks go first and nothing is moved.
    const int length = e_text_length(d.negative, precision);
    const int pad = std::max(clamp_width(width) - length, 0);
    for (int i = 0; i < pad; ++i) out[i] = ' ';
    const char* const end = put_exponent(put_e_body(out + pad, d, precision), d.exponent);
    FRQ_DEBUG_ASSERT(end - out == pad + length && pad + length <= render_capacity);
    return static_cast<int>(end - out);
}

}  // namespace

int render_e(double value, int width, int precision, char* out) {
    precision = clamp_precision(precision);
    // Finite, non-zero values with no more digits than the 17-digit form
    // holds; the rest through the characters.
    if (precision >= 17 || !std::isfinite(value) || value == 0) {
        return render_e_through_characters(value, width, precision, out);
    }
    width = clamp_width(width);
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // The result file's two precisions, each written with constants.
    switch (precision) {
        case 5:
            return put_e_number(out, width, negative, keep_number(magnitude, 6), 5);
        case 4:
            return put_e_number(out, width, negative, keep_number(magnitude, 5), 4);
        default:
            return put_e_number(out, width, negative, keep_number(magnitude, precision + 1), precision);
    }
}

int render_g(double value, int width, int precision, char* out) {
    width = clamp_width(width);
    precision = std::max(clamp_precision(precision), 1);
    if (value == 0) {
        out[0] = '0';
        return fill_left(out, 1, width);
    }
    const digit_text d = digits_of(value, precision);
    const int x = d.exponent;
    char* p = out;
    char* fraction_start = nullptr;
    if (x < -4 || x >= precision) {
        p = put_e_body(p, d, precision - 1);
        if (precision > 1) fraction_start = out + (d.negative ? 2 : 1);
    } else {
        if (d.negative) *p++ = '-';
        if (x < 0) {
            *p++ = '0';
            *p++ = '.';
            fraction_start = p - 1;
            for (int i = 0; i < -x - 1; ++i) *p++ = '0';
            std::memcpy(p, d.digits, static_cast<std::size_t>(precision));
            p += precision;
        } else {
            std::memcpy(p, d.digits, static_cast<std::size_t>(x) + 1);
            p += x + 1;
            if (precision - 1 - x > 0) {
                fraction_start = p;
                *p++ = '.';
                std::memcpy(p, d.digits + x + 1, static_cast<std::size_t>(precision - 1 - x));
                p += precision - 1 - x;
            }
        }
    }
    if (fraction_start != nullptr) {
        // fraction_start points at the "."; drop trailing zeros, then the
        // "." itself when no fraction digit is left.
        while (p > fraction_start + 1 && p[-1] == '0') --p;
        if (p == fraction_start + 1) --p;
    }
    if (x < -4 || x >= precision) p = put_exponent(p, x);
    FRQ_DEBUG_ASSERT(p - out <= longest_text);
    return fill_left(out, static_cast<int>(p - out), width);
}
