#pragma once
// The one description of a number's text in a spectrum file, from a single
// scan of its grammar: an optional sign, decimal digits with at most one
// ".", at least one digit, then optionally "e" or "E", an optional sign and
// digits (possibly none). The conversion works from this description and
// never walks the grammar again.

#include <cstdint>

// Texts longer than this (the sign not counted) are cut here: the number
// ends and the rest starts the next one.
constexpr int max_number_length = 349;

// Past this the exponent's value no longer matters: the result is an
// infinity or zero whatever digits come before it.
constexpr int exponent_saturation = 100000;

struct number_text {
    const char* start;         // first character after the sign
    const char* mantissa_end;  // one past the last mantissa digit
    const char* end;           // one past the number's last character
    std::uint64_t digits;      // the mantissa digits as an integer, when there are at most 19
    int digit_count;           // mantissa digits, on both sides of the point
    int fraction_digits;       // mantissa digits after the point
    int exponent;              // the written exponent, saturated at exponent_saturation
    bool negative;
};

// Scans one attempt at a number at `p`. The caller guarantees that a byte
// outside the grammar (the reader puts a NUL there) comes no later than
// max_number_length characters after the sign: no check of bounds is made.
// Returns false when the attempt holds no digit; `end` then tells how far
// it went (past a lone sign or point, which stay consumed).
bool scan_number(const char* p, number_text& out);
