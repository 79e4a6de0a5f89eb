#include "plain_division.hpp"

#include <cmath>
#include <sstream>

#include "division/divide_spectra.hpp"

std::vector<result_point> plain_pass(const std::vector<spectrum_point>& r, const std::vector<spectrum_point>& e) {
    std::vector<result_point> out;
    const int nr = static_cast<int>(r.size()) - 1;
    int search_start = 0;
    for (const spectrum_point& x : e) {
        for (int k = search_start; k <= nr; ++k) {
            if (std::fabs(r[k].frequency - x.frequency) < 0.0001 && std::fabs(x.amplitude) > 1e-50) {
                out.push_back({x.frequency, r[k].amplitude / x.amplitude});
                search_start = k;
                break;
            }
            if (k < nr && std::fabs(x.amplitude) > 1e-50 && r[k].frequency < x.frequency &&
                x.frequency < r[k + 1].frequency) {
                const double d = r[k + 1].frequency - r[k].frequency;
                const double t = (x.frequency - r[k].frequency) / d;
                const double u = 1 - t;
                out.push_back({x.frequency, (u * r[k].amplitude + t * r[k + 1].amplitude) / x.amplitude});
                search_start = k;
                break;
            }
        }
    }
    return out;
}

std::vector<result_point> searched_pass(spectrum_table& table, const std::vector<spectrum_point>& r,
                                        const std::vector<spectrum_point>& e) {
    fill_table(table, r);
    const division_plan plan = plan_division(table, facts_of(table));
    std::int32_t search_start = 0;
    std::vector<result_point> out;
    for (const spectrum_point& x : e) {
        double ratio;
        if (divide_point(table, plan, search_start, x.frequency, x.amplitude, ratio)) {
            out.push_back({x.frequency, ratio});
        }
    }
    return out;
}

std::string first_difference(const std::vector<result_point>& got, const std::vector<result_point>& want) {
    std::ostringstream told;
    told.precision(17);
    for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
        if (!same_bits(got[i].frequency, want[i].frequency) || !same_bits(got[i].ratio, want[i].ratio)) {
            told << "line " << i << ": " << got[i].frequency << " " << got[i].ratio << " instead of "
                 << want[i].frequency << " " << want[i].ratio;
            return told.str();
        }
    }
    if (got.size() != want.size()) told << got.size() << " lines instead of " << want.size();
    return told.str();
}
