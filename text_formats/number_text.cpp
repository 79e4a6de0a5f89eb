#include "text_formats/number_text.hpp"

#include <bit>
#include <cstddef>
#include <cstring>

// SSE2 is part of every x86-64 processor: the number's bytes are
// classified 16 at a time there. Elsewhere the scan takes a byte at a time.
#if defined(__SSE2__) || defined(_M_X64)
#define FRQ_WIDE_SCAN
#include <emmintrin.h>
#endif

namespace {

// The digit's value, and 10 or more for a byte that is no digit.
unsigned digit_of(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'}; }

// Eight bytes of the text as one word, the first in the lowest byte.
std::uint64_t load_eight(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Whether all eight bytes are digits ('0' is 0x30, '9' is 0x39): adding
// 0x46 sets a byte's top bit from 0x3A up, subtracting 0x30 sets it below
// 0x30 (and from 0xB0 up). A carry or borrow starts only at a byte that is
// no digit, and that byte's own flag is set before it.
bool all_digits(std::uint64_t word) {
    return (((word + 0x4646464646464646u) | (word - 0x3030303030303030u)) & 0x8080808080808080u) == 0;
}

// The value of eight digits: pairs, then groups of four, then all eight,
// each step one multiplication over all groups at once.
std::uint64_t eight_digits_value(std::uint64_t word) {
    std::uint64_t v = word - 0x3030303030303030u;
    v = v * 10 + (v >> 8);
    constexpr std::uint64_t pairs = 0x000000FF000000FFu;
    return (((v & pairs) * (100 + (std::uint64_t{1000000} << 32))) +
            (((v >> 16) & pairs) * (1 + (std::uint64_t{10000} << 32)))) >>
           32;
}

// Takes the digits from p on, before `limit`, into value (which wraps past
// 19 digits); returns one past the last digit.
const char* take_digits(const char* p, const char* limit, std::uint64_t& value) {
    for (unsigned d; p < limit && (d = digit_of(*p)) < 10; ++p) value = value * 10 + d;
    return p;
}

// The same for a run that may be long (the fraction of a full-precision
// number): eight digits at a time while they last. One look at the eighth
// byte keeps a short run from paying for the test of all eight.
const char* take_long_digits(const char* p, const char* limit, std::uint64_t& value) {
    while (limit - p >= 8 && digit_of(p[7]) < 10) {
        const std::uint64_t word = load_eight(p);
        if (!all_digits(word)) break;
        value = value * 100000000 + eight_digits_value(word);
        p += 8;
    }
    return take_digits(p, limit, value);
}

// The scan a byte at a time, from `p` (past the sign) to `end`: the whole
// grammar, for numbers that run past the bytes classified at once, near the
// end of the text, and where the processor classifies no bytes at once.
bool scan_bytewise(const char* p, const char* end, number_text& out) {
    out.start = p;
    // Past 19 digits the value wraps; digit_count tells the conversion not
    // to use it then.
    std::uint64_t digits = 0;
    p = take_digits(p, end, digits);
    int digit_count = static_cast<int>(p - out.start);
    out.fraction_digits = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        p = take_long_digits(p, end, digits);
        out.fraction_digits = static_cast<int>(p - fraction);
        digit_count += out.fraction_digits;
    }
    out.mantissa_end = p;
    out.digits = digits;
    out.digit_count = digit_count;
    out.exponent = 0;
    if (digit_count == 0) {
        out.end = p;
        return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        int exponent = 0;
        for (unsigned d; p != end && (d = digit_of(*p)) < 10; ++p) {
            if (exponent < exponent_saturation) exponent = exponent * 10 + static_cast<int>(d);
        }
        out.exponent = negative ? -exponent : exponent;
    }
    out.end = p;
    return true;
}

#ifdef FRQ_WIDE_SCAN

// The digits among a number's first 32 bytes, found 16 at a time: bit i
// of the mask is set when byte i is a digit. Each run of digits (the whole
// part, the fraction, the exponent) then ends where the mask's next zero
// lies, without a branch per byte, and the one byte at each run's end
// tells the point, the exponent letter or the sign that comes next. The
// text must hold wide_room bytes: the eight-byte loads of the last digits
// reach past the 32 classified.
constexpr int wide_bytes = 32;
constexpr std::ptrdiff_t wide_room = wide_bytes + 16;

// 64 bits, the upper 32 zero: a shift by up to 32 is defined, and a run
// of digits always ends, at the latest past the bytes classified.
std::uint64_t digit_mask(const char* p) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    // A digit lies 0 to 9 above '0', unsigned; every other byte further.
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i low_above = _mm_sub_epi8(low, zero);
    const __m128i high_above = _mm_sub_epi8(high, zero);
    const auto low_bits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(low_above, nine), low_above)));
    const auto high_bits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(high_above, nine), high_above)));
    return std::uint64_t{low_bits} | (std::uint64_t{high_bits} << 16);
}

// Eight mantissa digits from digit `first` on, the point left out: a digit
// before the point (at `point_at`) stands at its own index, one after it a
// byte further. No point: point_at lies past every digit.
[[gnu::always_inline]] inline std::uint64_t eight_mantissa_digits(const char* p, int first, int point_at) {
    const std::uint64_t before = load_eight(p + first);
    const std::uint64_t after = load_eight(p + first + 1);
    const int kept = point_at - first;  // bytes taken from `before`
    const std::uint64_t mask = kept >= 8 ? ~std::uint64_t{0} : kept <= 0 ? 0 : (std::uint64_t{1} << (8 * kept)) - 1;
    return (before & mask) | (after & ~mask);
}

// The value of the mantissa's `count` digits, wrapping past 19 digits as a
// digit at a time would: eight at a time, then the rest as one word with
// leading '0's. One or two words for most numbers, wherever the point is.
[[gnu::always_inline]] inline std::uint64_t mantissa_value(const char* p, int count, int point_at) {
    std::uint64_t value = 0;
    int first = 0;
    for (; count - first >= 8; first += 8) {
        value = value * 100000000 + eight_digits_value(eight_mantissa_digits(p, first, point_at));
    }
    const int rest = count - first;
    if (rest == 0) return value;
    static constexpr std::uint64_t scale[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    const unsigned shift = 8 * static_cast<unsigned>(8 - rest);
    const std::uint64_t word =
        (eight_mantissa_digits(p, first, point_at) << shift) | (0x3030303030303030u >> (64 - shift));
    return value * scale[rest] + eight_digits_value(word);
}

enum class wide_scan { number, no_number, too_long };

// The scan of a number from p (past the sign) whose text holds at least
// wide_room bytes from p: settled when the number ends among the first
// wide_bytes (the byte that ends it among them too), too_long otherwise.
// Exponents of more than five digits go the byte-wise way, where they
// saturate.
wide_scan scan_wide(const char* p, number_text& out) {
    const std::uint64_t digit = digit_mask(p);
    int at = std::countr_one(digit);
    const int whole = at;
    if (whole == wide_bytes) return wide_scan::too_long;
    int fraction = 0;
    int point_at = wide_bytes;
    if (p[at] == '.') {
        point_at = at++;
        fraction = std::countr_one(digit >> at);
        if (at + fraction >= wide_bytes) return wide_scan::too_long;
        at += fraction;
    }
    out.start = p;
    out.mantissa_end = p + at;
    out.digits = mantissa_value(p, whole + fraction, point_at);
    out.digit_count = whole + fraction;
    out.fraction_digits = fraction;
    out.exponent = 0;
    if (whole + fraction == 0) {
        out.end = p + at;
        return wide_scan::no_number;
    }
    if ((p[at] | 0x20) == 'e') {  // 'E' and 'e' differ in this bit alone
        ++at;
        const bool negative = p[at] == '-';
        at += static_cast<int>(negative || p[at] == '+');
        const int length = std::countr_one(digit >> at);
        constexpr int unsaturated_length = 5;  // 99999 < exponent_saturation
        if (at + length >= wide_bytes || length > unsaturated_length) return wide_scan::too_long;
        int exponent = 0;
        for (const int stop = at + length; at < stop; ++at) exponent = exponent * 10 + (p[at] - '0');
        out.exponent = negative ? -exponent : exponent;
    }
    out.end = p + at;
    return wide_scan::number;
}

#endif
}  // namespace

bool scan_number(std::string_view text, number_text& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    out.negative = false;
    if (p != end && (*p == '+' || *p == '-')) out.negative = *p++ == '-';
#ifdef FRQ_WIDE_SCAN
    if (end - p >= wide_room) {
        const wide_scan found = scan_wide(p, out);
        if (found != wide_scan::too_long) return found == wide_scan::number;
    }
#endif
    return scan_bytewise(p, end, out);
}

std::string_view number_window(const char* p, const char* end) {
    const std::ptrdiff_t longest = (p != end && (*p == '+' || *p == '-')) + max_number_length;
    const std::ptrdiff_t room = end - p;
    return {p, static_cast<std::size_t>(room < longest ? room : longest)};
}
