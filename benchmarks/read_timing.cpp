// Times read_spectrum_table on one file, for pairs run in turn with another
// build's (benchmarks/reading_pairs.sh): reads the file once untimed, then
// RUNS times, and prints the median milliseconds and the points read.
// Built against this tree's reader; the same source builds against an
// earlier one. Usage: read_timing FILE RUNS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "text_formats/spectrum_table.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: read_timing FILE RUNS\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr) return 1;
    const int runs = std::atoi(argv[2]);
    const auto table = std::make_unique<spectrum_table>();
    std::vector<double> ms;
    for (int run = -1; run < runs; ++run) {
        std::rewind(f);
        const auto start = std::chrono::steady_clock::now();
        read_spectrum_table(f, *table);
        const auto stop = std::chrono::steady_clock::now();
        if (run >= 0) ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f %d\n", ms.empty() ? 0.0 : ms[ms.size() / 2], table->last_index + 1);
    return 0;
}
