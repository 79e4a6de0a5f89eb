// Writes 1,000,000-point response and excitation files for the Windows tests
// and the whole-run benchmark. Usage: make_spectrum_files KIND FOLDER [SHAPE], where KIND is one of
//   typical:    every excitation point inside the response
//   below:      half the excitation points below the response's first frequency
//   zeros:      every other excitation amplitude zero
//   descending: the typical response in descending order
//   swapped:    the typical response with one pair of neighbours swapped in
//               the middle; half the excitation points below the response,
//               then a walk up through all of it
//   sweeps:     both files two sweeps of the same range, one after the other
//   zigzag:     the typical response with every pair of neighbours swapped
//   shuffled:   the typical response in random order
// and SHAPE how each number is written:
//   e6 (the default): "%.6e", 7 significant digits
//   e18:        "%.18e", 19 significant digits, as numpy.savetxt writes
//   g17:        "%.17g", up to 17 significant digits, as full-precision
//               exporters write
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int points = 1000000;

bool write_points(const std::string& name, const std::vector<double>& frequency, const std::vector<double>& amplitude,
                  const char* format) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) return false;
    for (std::size_t i = 0; i < frequency.size(); ++i) std::fprintf(f, format, frequency[i], amplitude[i]);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kinds[] = {"typical", "below", "zeros", "descending", "swapped", "sweeps", "zigzag", "shuffled"};
    const std::string shape = argc == 4 ? argv[3] : "e6";
    const char* const format = shape == "e6"    ? "%.6e %.6e\n"
                               : shape == "e18" ? "%.18e %.18e\n"
                               : shape == "g17" ? "%.17g %.17g\n"
                                                : nullptr;
    if ((argc != 3 && argc != 4) || std::find(std::begin(kinds), std::end(kinds), argv[1]) == std::end(kinds) ||
        format == nullptr) {
        std::fprintf(stderr,
                     "usage: make_spectrum_files typical|below|zeros|descending|swapped|sweeps|zigzag|shuffled FOLDER "
                     "[e6|e18|g17]\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::string folder = argv[2];
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> amplitude(1e-3, 10);

    std::vector<double> fr(points), ar(points), fe(points), ae(points);
    for (int i = 0; i < points; ++i) {
        fr[i] = 1.0 + i * 0.01;
        ar[i] = amplitude(rng);
    }
    for (int i = 0; i < points; ++i) {
        fe[i] = 1.005 + i * 0.01;
        ae[i] = amplitude(rng);
        if (kind == "below" && i < points / 2) fe[i] = 0.0001 + i * 1e-6;
        if (kind == "zeros" && i % 2 == 1) ae[i] = 0.0;
    }

    constexpr int half = points / 2;
    if (kind == "descending") std::reverse(fr.begin(), fr.end());
    if (kind == "swapped") {
        std::swap(fr[half - 1], fr[half]);
        for (int i = 0; i < points; ++i) fe[i] = i < half ? 0.0001 + i * 1e-6 : 1.005 + (i - half) * 0.02;
    }
    if (kind == "sweeps") {
        for (int i = 0; i < points; ++i) {
            fr[i] = 1.0 + (i % half) * 0.02;
            fe[i] = 1.005 + (i % half) * 0.02;
        }
    }
    if (kind == "zigzag") {
        for (int i = 0; i + 1 < points; i += 2) std::swap(fr[i], fr[i + 1]);
    }
    if (kind == "shuffled") std::shuffle(fr.begin(), fr.end(), rng);

    return write_points(folder + "/response.txt", fr, ar, format) &&
                   write_points(folder + "/excitation.txt", fe, ae, format)
               ? 0
               : 1;
}
