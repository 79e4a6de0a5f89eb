// Both tables read at once give the tables of two readings one after the
// other: from two files, from one pipe named twice, and where no second
// thread can be started; the earlier result is emptied and each table's
// facts are learnt in each case.
#include "division/prepare_division.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "reference_reader.hpp"
#include "test_support.hpp"
#include "thread_starvation.hpp"

namespace {

// Ascending but for one falling frequency somewhere, and a few negative
// amplitudes: each table's facts are its own.
std::string random_points(std::mt19937_64& rng, int points) {
    std::string s;
    char line[64];
    const int fall = points > 0 ? static_cast<int>(rng() % static_cast<unsigned>(points)) : 0;
    for (int i = 0; i < points; ++i) {
        const double sign = rng() % 1000 == 0 ? -1 : 1;
        std::snprintf(line, sizeof line, "%.17g %.6e\n", i == fall ? 0.5 : 1 + i * 0.01,
                      sign * static_cast<double>(rng() % 100000) / 7);
        s += line;
    }
    return s;
}

std::FILE* file_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Reader buffers as the program reserves them, one per input.
char* reader_buffer(int input) {
    static std::vector<char> buffers[2] = {std::vector<char>(reader_buffer_size),
                                           std::vector<char>(reader_buffer_size)};
    return buffers[input].data();
}

bool same_facts(const table_facts& a, const table_facts& b) {
    return a.first_descent == b.first_descent && same_range(a.range, b.range) &&
           same_range(a.finite_range, b.finite_range) && a.negative_amplitudes == b.negative_amplitudes &&
           a.first_negative == b.first_negative;
}

// Reads both with an earlier result to empty beside them; returns whether
// the result ended up empty, said so, and each table's facts were learnt,
// whichever thread learnt them.
bool read_both(std::FILE* response_input, std::FILE* excitation_input) {
    table_reading response{response_input, &test_table(0), reader_buffer(0), {}, {}};
    table_reading excitation{excitation_input, &test_table(1), reader_buffer(1), {}, {}};
    std::FILE* const result = file_of(std::string(100000, '7'));
    result_emptying emptying;
    emptying.result = result;
    prepare_division(response, excitation, emptying);
    EXPECT_NE(response.record.end, reading_end::read_error);
    EXPECT_NE(excitation.record.end, reading_end::read_error);
    const bool learnt = same_facts(response.facts, facts_of(*response.table)) &&
                        same_facts(excitation.facts, facts_of(*excitation.table));
    const bool empty = std::fseek(result, 0, SEEK_END) == 0 && std::ftell(result) == 0;
    std::fclose(result);
    return emptying.emptied && emptying.failure.empty() && empty && learnt;
}

bool same_points(const spectrum_table& table, const std::vector<spectrum_point>& want) {
    if (point_count(table) != static_cast<std::int32_t>(want.size())) return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (!same_bits(table.frequency[i], want[i].frequency) || !same_bits(table.amplitude[i], want[i].amplitude)) {
            return false;
        }
    }
    return true;
}

// Repeated, so that readings sharing anything they should not show it.
TEST(PrepareDivision, TwoFilesAsReadOneAfterTheOther) {
    std::mt19937_64 rng(4);
    for (int round = 0; round < 12; ++round) {
        const std::string response = random_points(rng, 20000 + static_cast<int>(rng() % 20000));
        const std::string excitation = random_points(rng, static_cast<int>(rng() % 40000)) + "x 1 2";
        std::FILE* r = file_of(response);
        std::FILE* e = file_of(excitation);
        ASSERT_TRUE(read_both(r, e)) << round;
        std::fclose(r);
        std::fclose(e);
        ASSERT_TRUE(same_points(test_table(0), reference_read(response))) << round;
        ASSERT_TRUE(same_points(test_table(1), reference_read(excitation))) << round;
    }
}

// One pipe named as both inputs: read one after the other, the response
// takes every point and the excitation none; read at once, the two would
// share the bytes.
TEST(PrepareDivision, OnePipeNamedTwiceIsReadInTurn) {
    std::mt19937_64 rng(5);
    const std::string bytes = random_points(rng, 100000);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* first = fdopen(ends[0], "rb");
    std::FILE* second = fdopen(dup(ends[0]), "rb");
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(ends[1], bytes.data() + done, std::min<std::size_t>(4096, bytes.size() - done));
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(ends[1]);
    });
    EXPECT_TRUE(read_both(first, second));
    writer.join();
    std::fclose(first);
    std::fclose(second);
    EXPECT_TRUE(same_points(test_table(0), reference_read(bytes)));
    EXPECT_EQ(point_count(test_table(1)), 0);
}

// With the address space nearly used up no thread's stack can be mapped:
// the tables are read one after the other, the same.
TEST(PrepareDivision, NoSecondThreadReadsInTurn) {
    std::mt19937_64 rng(6);
    const std::string response = random_points(rng, 30000);
    const std::string excitation = random_points(rng, 25000);
    const auto want_response = reference_read(response);
    const auto want_excitation = reference_read(excitation);
    test_table(0);
    test_table(1);
    reader_buffer(0);
    const int status = status_of_child([&] {
        std::FILE* r = file_of(response);
        std::FILE* e = file_of(excitation);
        // Room for the two reading buffers, not for a thread's stack.
        thread_starvation starvation{};
        if (!starve_threads(starvation, 6 << 20)) return 3;
        const bool emptied = read_both(r, e);
        end_starvation(starvation);
        if (!same_points(test_table(0), want_response) || !same_points(test_table(1), want_excitation)) return 1;
        if (!emptied) return 4;
        return starvation.limited ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: other tables, 2: a thread could start all the same, 3: no limit, 4: the result "
                            "not emptied or a table's facts not learnt, below 0: the child ended by that signal";
}

}  // namespace
