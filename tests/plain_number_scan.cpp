#include "plain_number_scan.hpp"

#include <cstdint>

bool plain_scan_number(std::string_view text, number_text& out) {
    std::size_t i = 0;
    auto next_is = [&](auto... wanted) { return i < text.size() && ((text[i] == wanted) || ...); };
    auto next_is_digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    out = number_text{};
    if (next_is('+', '-')) out.negative = text[i++] == '-';
    out.start = text.data() + i;
    for (; next_is_digit(); ++i) {
        out.digits = out.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++out.digit_count;
    }
    if (next_is('.')) {
        for (++i; next_is_digit(); ++i) {
            out.digits = out.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
            ++out.digit_count;
            ++out.fraction_digits;
        }
    }
    out.mantissa_end = text.data() + i;
    if (out.digit_count > 0 && next_is('e', 'E')) {
        ++i;
        bool negative = false;
        if (next_is('+', '-')) negative = text[i++] == '-';
        for (; next_is_digit(); ++i) {
            if (out.exponent < exponent_saturation) out.exponent = out.exponent * 10 + (text[i] - '0');
        }
        if (negative) out.exponent = -out.exponent;
    }
    out.end = text.data() + i;
    return out.digit_count > 0;
}

bool same_number_text(const number_text& a, const number_text& b) {
    return a.start == b.start && a.mantissa_end == b.mantissa_end && a.end == b.end && a.digits == b.digits &&
           a.digit_count == b.digit_count && a.fraction_digits == b.fraction_digits && a.exponent == b.exponent &&
           a.negative == b.negative;
}
