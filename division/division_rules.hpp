#pragma once
// The division's two thresholds, shared by the pass that divides and by the
// count of points that gave no line, so both judge a point alike.

#include <cmath>

constexpr double match_tolerance = 0.0001;  // Hz: closer frequencies are the same
constexpr double amplitude_floor = 1e-50;

// An excitation amplitude is divided by only above the floor in magnitude;
// a NaN never is.
inline bool above_amplitude_floor(double amplitude) { return std::fabs(amplitude) > amplitude_floor; }
