#pragma once
// The fast conversion of up to 19 significant digits at any exponent: the
// digits times a 128-bit approximation of the power of ten, which decides
// the nearest double whenever the approximation's error cannot reach a
// halfway point between two doubles. Most often the approximation's upper
// 64 bits alone decide, and the second multiplication is spared.

#include <cstdint>

// digits * 10^exponent (digits below 2^64, so any 19 decimal digits) to the
// nearest double, ties toward zero, overflow to infinity and below half the
// smallest subnormal to zero. Returns false, with out unchanged, only when
// the value lies too close to a halfway point for the product to tell
// (exact ties among them): then only the exact conversion can.
bool fast_decimal_to_double(std::uint64_t digits, int exponent, double& out);
