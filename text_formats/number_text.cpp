#include "text_formats/number_text.hpp"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::uint64_t add_digit(std::uint64_t value, char c) { return value * 10 + static_cast<std::uint64_t>(c - '0'); }

}  // namespace

bool scan_number(const char* p, number_text& out) {
    out.negative = false;
    if (*p == '+' || *p == '-') out.negative = *p++ == '-';
    out.start = p;
    // Past 19 digits the value wraps; digit_count tells the conversion not
    // to use it then.
    std::uint64_t digits = 0;
    for (; is_digit(*p); ++p) digits = add_digit(digits, *p);
    int digit_count = static_cast<int>(p - out.start);
    out.fraction_digits = 0;
    if (*p == '.') {
        const char* const fraction = ++p;
        for (; is_digit(*p); ++p) digits = add_digit(digits, *p);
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
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        int exponent = 0;
        for (; is_digit(*p); ++p) {
            if (exponent < exponent_saturation) exponent = exponent * 10 + (*p - '0');
        }
        out.exponent = negative ? -exponent : exponent;
    }
    out.end = p;
    return true;
}
