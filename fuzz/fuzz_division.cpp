// Arbitrary tables: the pass with its search writes exactly what the plain
// pass writes. The response is a small table of arbitrary points, followed
// by runs (ascending, descending, neighbours swapped, a copy of an earlier
// stretch) that make it long and out of order, so that the search through
// the frequency spans goes deep.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "division/divide_spectra.hpp"
#include "plain_division.hpp"

namespace {

// One byte picks a frequency from a small grid (so that duplicates, exact
// 0.0001 steps and near-coincidences are common) or takes the next eight
// bytes as raw bits.
struct byte_source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    std::uint8_t next() { return pos < size ? data[pos++] : 0; }
    double raw() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | next();
        return std::bit_cast<double>(bits);
    }
    double frequency() {
        const std::uint8_t b = next();
        if (b == 255) return raw();
        return grid(b);
    }
    static double grid(std::uint8_t b) {
        if (b == 254) return INFINITY;
        if (b == 253) return -INFINITY;
        return 10 + (b % 64) * 0.0001 + (b >= 128 ? 0.00005 : 0.0);
    }
    double amplitude() {
        const std::uint8_t b = next();
        if (b == 255) return raw();
        if (b == 0) return 0.0;
        return (static_cast<int>(b) - 128) * 0.25;
    }
};

// The next frequency of a run: the same again, an ulp, half the tolerance,
// the tolerance or an ulp either side of it, or wider.
double stepped(double f, unsigned step, bool up) {
    const double toward = up ? INFINITY : -INFINITY;
    const double sign = up ? 1 : -1;
    switch (step % 8) {
        case 0:
            return f;
        case 1:
            return std::nextafter(f, toward);
        case 2:
            return f + sign * 0.00005;
        case 3:
            return f + sign * 0.0001;
        case 4:
            return std::nextafter(f + sign * 0.0001, -toward);
        case 5:
            return std::nextafter(f + sign * 0.0001, toward);
        case 6:
            return f + sign * 0.0003;
        default:
            return f + sign * 0.01;
    }
}

constexpr std::size_t longest_response = 4096;

// Three bytes a run: its kind and step, its length, and where it starts
// (a frequency of the grid, or the point of the response to copy from).
void append_runs(byte_source& in, std::vector<spectrum_point>& r) {
    while (in.pos + 3 <= in.size && r.size() < longest_response) {
        const unsigned kind = in.next();
        const std::size_t length = std::min<std::size_t>(in.next() + 1u, longest_response - r.size());
        const std::uint8_t where = in.next();
        const std::size_t before = r.size();
        // 252: a run of frequencies that are not numbers.
        double f = where == 252 ? NAN : byte_source::grid(where);
        for (std::size_t i = 0; i < length; ++i) {
            const double amplitude = static_cast<double>(static_cast<int>((before + i) % 17) - 8) * 0.5;
            switch (kind % 4) {
                case 0:  // ascending
                case 1:  // descending
                    r.push_back({f, amplitude});
                    f = stepped(f, kind / 4, kind % 4 == 0);
                    break;
                case 2:  // ascending with each pair of neighbours swapped
                    r.push_back({i % 2 == 0 ? stepped(f, kind / 4, true) : f, amplitude});
                    if (i % 2 == 1) f = stepped(stepped(f, kind / 4, true), kind / 4, true);
                    break;
                default:  // an earlier stretch again, as a second sweep
                    if (before == 0) return;
                    r.push_back(r[(where * before / 256 + i) % before]);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    spectrum_table* const response = &test_table(0);
    byte_source in{data, size, 0};
    const int nr = in.next() % 64;
    const int ne = in.next() % 64;
    std::vector<spectrum_point> r(static_cast<std::size_t>(nr)), e(static_cast<std::size_t>(ne));
    for (auto& p : r) p = {in.frequency(), in.amplitude()};
    for (auto& p : e) p = {in.frequency(), in.amplitude()};
    append_runs(in, r);

    if (!first_difference(searched_pass(*response, r, e), plain_pass(r, e)).empty()) std::abort();
    return 0;
}
