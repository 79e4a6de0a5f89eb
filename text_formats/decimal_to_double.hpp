#pragma once
// Conversion of one number text of the spectrum file to a 64-bit real.

#include "text_formats/number_text.hpp"

// Converts a scanned number text to the nearest double, its sign applied.
// A text exactly halfway between two doubles goes to the one nearer zero;
// beyond the largest double gives infinity, below the smallest subnormal
// gives zero.
double decimal_to_double(const number_text& text);
