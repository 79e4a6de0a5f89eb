#include "text_formats/number_text.hpp"

#include <cstddef>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes the digits from p on, before `limit`, into value (which wraps past
// 19 digits); returns one past the last digit.
const char* take_digits(const char* p, const char* limit, std::uint64_t& value) {
    for (; p < limit && is_digit(*p); ++p) value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    return p;
}

}  // namespace

bool scan_number(std::string_view text, number_text& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    out.negative = false;
    if (p != end && (*p == '+' || *p == '-')) out.negative = *p++ == '-';
    out.start = p;
    // Past 19 digits the value wraps; digit_count tells the conversion not
    // to use it then.
    std::uint64_t digits = 0;
    p = take_digits(p, end, digits);
    int digit_count = static_cast<int>(p - out.start);
    out.fraction_digits = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        p = take_digits(p, end, digits);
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
        for (; p != end && is_digit(*p); ++p) {
            if (exponent < exponent_saturation) exponent = exponent * 10 + (*p - '0');
        }
        out.exponent = negative ? -exponent : exponent;
    }
    out.end = p;
    return true;
}

std::string_view number_window(const char* p, const char* end) {
    const std::ptrdiff_t longest = (p != end && (*p == '+' || *p == '-')) + max_number_length;
    const std::ptrdiff_t room = end - p;
    return {p, static_cast<std::size_t>(room < longest ? room : longest)};
}
