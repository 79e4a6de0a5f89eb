#include "division/unmatched_points.hpp"

#include <cmath>

#include "division/division_rules.hpp"

void count_unmatched(const spectrum_table& response, double f, double a, unmatched_points& unmatched) {
    if (!above_amplitude_floor(a)) {
        ++unmatched.amplitude_floor;
        return;
    }
    if (!unmatched.range_known && response.last_index >= 0) {
        // Whatever the order of the frequencies: one pass, once.
        unmatched.range_known = true;
        unmatched.lowest = unmatched.highest = response.frequency[0];
        for (std::int32_t k = 1; k <= response.last_index; ++k) {
            const double fr = response.frequency[k];
            if (fr < unmatched.lowest) unmatched.lowest = fr;
            if (fr > unmatched.highest) unmatched.highest = fr;
        }
    }
    // Within match_tolerance of an end a point still coincides with it.
    const bool inside =
        unmatched.range_known && unmatched.lowest - match_tolerance < f && f < unmatched.highest + match_tolerance;
    if (inside) {
        ++unmatched.passed_over;
    } else {
        ++unmatched.outside_range;
    }
}
