#pragma once
// Conversion of one number text of the spectrum file to a 64-bit real.

#include <cstdint>

#include "text_formats/number_text.hpp"

// Converts a scanned number text to the nearest double, its sign applied.
// A text exactly halfway between two doubles goes to the one nearer zero;
// beyond the largest double gives infinity, below the smallest subnormal
// gives zero.
double decimal_to_double(const number_text& text);

// digits * 10^exponent, when one exact operation gives it: digits up to 2^53
// are exact, and so is every power of ten up to 10^22. A quotient of such
// operands is never a tie between two doubles (a midpoint has more digits),
// and a product is exact while it stays within 2^53. Returns false where
// this does not hold.
bool small_decimal_to_double(std::uint64_t digits, int exponent, double& out);
