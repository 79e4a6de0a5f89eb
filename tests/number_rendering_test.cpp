#include "text_formats/number_rendering.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "exact_reference.hpp"
#include "rendering_strings.hpp"
#include "text_formats/decimal_digits.hpp"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

double invalid_nan() {
    volatile double i = inf;
    return i - i;
}

struct worked_rendering {
    double value;
    const char* e5;
    const char* e4;
    const char* g5;
};

TEST(NumberRendering, WorkedTable) {
    const worked_rendering table[] = {
        {10, "  1.00000e+001", "   1.0000e+001", "          10"},
        {2, "  2.00000e+000", "   2.0000e+000", "           2"},
        {-0.00125, " -1.25000e-003", "  -1.2500e-003", "    -0.00125"},
        {0.0, "  0.00000e+000", "   0.0000e+000", "           0"},
        {-0.0, "  0.00000e+000", "   0.0000e+000", "           0"},
        {1.03125, "  1.03125e+000", "   1.0313e+000", "      1.0313"},
        {123456, "  1.23456e+005", "   1.2346e+005", " 1.2346e+005"},
        {99999.7, "  9.99997e+004", "   1.0000e+005", "      1e+005"},
        {0.0001, "  1.00000e-004", "   1.0000e-004", "      0.0001"},
        {0.00001, "  1.00000e-005", "   1.0000e-005", "      1e-005"},
        {12.5, "  1.25000e+001", "   1.2500e+001", "        12.5"},
        {1.00125, "  1.00125e+000", "   1.0013e+000", "      1.0013"},
        {inf, "  1.#INF0e+000", "   1.#INFe+000", "      1.#INF"},
        {-inf, " -1.#INF0e+000", "  -1.#INFe+000", "     -1.#INF"},
        {invalid_nan(), " -1.#IND0e+000", "  -1.#INDe+000", "     -1.#IND"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.e5);
        EXPECT_EQ(render_e(row.value, 14, 5), row.e5);
        EXPECT_EQ(render_e(row.value, 14, 4), row.e4);
        EXPECT_EQ(render_g(row.value, 12, 5), row.g5);
    }
}

TEST(NumberRendering, EdgeCases) {
    struct row {
        double value;
        int width;
        int precision;
        bool g;
        const char* text;
    };
    const row table[] = {
        {100000, 12, 5, true, "      1e+005"},
        {99999.7, 12, 5, true, "      1e+005"},
        {99999.4, 12, 5, true, "       99999"},
        {1.000065, 14, 5, false, "  1.00007e+000"},
        {1e300, 14, 5, false, "  1.00000e+300"},
        {1e-300, 14, 4, false, "   1.0000e-300"},
        {9.99997, 14, 4, false, "   1.0000e+001"},
        {0.125, 0, 1, false, "1.3e-001"},
        {0.125, 0, 2, true, "0.13"},
        {0.0001234, 0, 5, true, "0.0001234"},
        {-12345.6, 0, 5, true, "-12346"},
        {7, 0, 0, false, "7e+000"},
        {7, 0, 0, true, "7"},
        {1.5, 0, 0, true, "2"},
        {123456, 3, 5, false, "1.23456e+005"},  // longer than the width: not cut
        {std::numeric_limits<double>::denorm_min(), 0, 5, false, "4.94066e-324"},
        {std::numeric_limits<double>::max(), 0, 5, false, "1.79769e+308"},
        {inf, 0, 0, true, "1"},
        {inf, 0, 6, true, "1.#INF"},
    };
    for (const auto& r : table) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(r.g ? render_g(r.value, r.width, r.precision) : render_e(r.value, r.width, r.precision), r.text);
    }
}

TEST(NumberRendering, NanShowsAsInvalidWhateverItsSignBit) {
    const double quiet = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(render_e(quiet, 14, 4), "  -1.#INDe+000");
    EXPECT_EQ(render_e(-quiet, 14, 4), "  -1.#INDe+000");
    EXPECT_EQ(render_g(std::fabs(quiet), 12, 5), "     -1.#IND");
}

TEST(NumberRendering, ResultColumnsAlwaysStartWithABlank) {
    const double values[] = {-std::numeric_limits<double>::max(),        -1e-300,       -inf, invalid_nan(),
                             -std::numeric_limits<double>::denorm_min(), -9.999995e-100};
    for (const double v : values) {
        EXPECT_EQ(render_e(v, 14, 5).size(), 14u);
        EXPECT_EQ(render_e(v, 14, 5)[0], ' ');
        EXPECT_EQ(render_e(v, 14, 4)[0], ' ');
    }
}

// 17-digit ties: values whose exact expansion has exactly 18 digits.
TEST(DecimalDigits, SeventeenDigitTiesRoundUp) {
    // 1125899906842624.25 is exact; its 17-digit form is a tie that goes up.
    const kept_number d = seventeen_digits_exact(1125899906842624.25);
    EXPECT_EQ(d.digits, 11258999068426243u);
    EXPECT_EQ(d.exponent, 15);

    std::mt19937_64 rng(17);
    int ties = 0;
    for (int k = 1; k <= 25; ++k) {
        for (int i = 0; i < 2000; ++i) {
            const std::uint64_t odd = (rng() >> 11) | 1;
            const double v = std::ldexp(static_cast<double>(odd), -k);
            const exact_decimal e = exact_decimal_of(v);
            if (e.digits.size() == 18) ++ties;
            int exponent = 0;
            const std::string want = reference_keep_digits(v, 17, exponent);
            const kept_number got = seventeen_digits_exact(v);
            ASSERT_EQ(std::to_string(got.digits), want) << v;
            ASSERT_EQ(got.exponent, exponent) << v;
        }
    }
    EXPECT_GT(ties, 100);  // the sample really held ties
}

void expect_renderings_match(double v) {
    ASSERT_EQ(render_e(v, 14, 5), reference_render_e(v, 14, 5)) << std::hexfloat << v;
    ASSERT_EQ(render_e(v, 14, 4), reference_render_e(v, 14, 4)) << std::hexfloat << v;
    ASSERT_EQ(render_g(v, 12, 5), reference_render_g(v, 12, 5)) << std::hexfloat << v;
}

// Widths and precisions beyond the result file's: narrower and wider fills
// (the blanks go in one store up to 16 characters), every precision the fast
// route writes and the longer ones that pass through characters.
TEST(NumberRendering, OtherWidthsAndPrecisionsMatchExactReference) {
    std::mt19937_64 rng(2718);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  inf,
                                  -inf,
                                  1.03125,
                                  9.99995,
                                  99999.7,
                                  1e-300,
                                  -1e300,
                                  123456789.0,
                                  0.125,
                                  1e18,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min()};
    for (int i = 0; i < 300; ++i) values.push_back(std::bit_cast<double>(rng()));
    // Past 17 digits the 17-digit form goes on in zeros (the reference's
    // printf would show its long double's own digits there).
    const auto reference_e = [](double v, int width, int precision) {
        if (precision <= 16 || !std::isfinite(v) || v == 0) return reference_render_e(v, width, precision);
        std::string text = reference_render_e(v, 0, 16);
        text.insert(text.find('e'), static_cast<std::size_t>(precision - 16), '0');
        return std::string(static_cast<std::size_t>(std::max(width - static_cast<int>(text.size()), 0)), ' ') + text;
    };
    for (const double v : values) {
        if (std::isnan(v)) continue;
        for (const int width : {0, 1, 13, 14, 15, 16, 17, 30, 64}) {
            for (int precision = 0; precision <= 39; precision += precision < 18 ? 1 : 7) {
                ASSERT_EQ(render_e(v, width, precision), reference_e(v, width, precision))
                    << std::hexfloat << v << " %" << width << "." << precision << "e";
                if (precision > 17) continue;
                ASSERT_EQ(render_g(v, width, precision), reference_render_g(v, width, precision))
                    << std::hexfloat << v << " %" << width << "." << precision << "g";
            }
        }
    }
}

// One stream of 1,000,000 random bit patterns, cut into shards that ctest
// runs side by side; each shard skips ahead to its own part of the stream.
constexpr int bit_pattern_count = 1000000;
constexpr int bit_pattern_shards = 8;
static_assert(bit_pattern_count % bit_pattern_shards == 0, "every pattern in exactly one shard");

class RandomBitPatterns : public testing::TestWithParam<int> {};

TEST_P(RandomBitPatterns, MatchExactReference) {
    constexpr int per_shard = bit_pattern_count / bit_pattern_shards;
    std::mt19937_64 rng(2026);
    rng.discard(static_cast<unsigned long long>(GetParam()) * per_shard);
    for (int i = 0; i < per_shard; ++i) {
        const double v = std::bit_cast<double>(rng());
        if (std::isnan(v)) continue;
        expect_renderings_match(v);
    }
}

INSTANTIATE_TEST_SUITE_P(NumberRendering, RandomBitPatterns, testing::Range(0, bit_pattern_shards));

TEST(NumberRendering, MatchesExactReferenceInTheEverydayRange) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int i = 0; i < 1000000; ++i) {
        const double v = std::pow(10.0, exponent(rng)) * ((rng() & 1) ? 1 : -1);
        expect_renderings_match(v);
    }
}

// Values at and around decimal rounding thresholds of 5, 6 and 7 digits:
// N.5 at the kept digits, and those written with up to 17 digits.
TEST(NumberRendering, MatchesExactReferenceNearRoundingThresholds) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 200000; ++i) {
        const int n = 5 + static_cast<int>(rng() % 3);
        const std::uint64_t whole = 10000 + rng() % 9990000;
        const int scale = static_cast<int>(rng() % 60) - 30;
        const int tail_digits = static_cast<int>(rng() % 12);
        std::string text = std::to_string(whole).substr(0, static_cast<std::size_t>(n)) + "5";
        for (int t = 0; t < tail_digits; ++t) text += (rng() & 1) ? '0' : '9';
        text += "e" + std::to_string(scale);
        const double v = std::strtod(text.c_str(), nullptr);
        for (double w = std::nextafter(std::nextafter(v, 0), 0), k = 0; k < 5; ++k, w = std::nextafter(w, inf)) {
            expect_renderings_match(w);
        }
    }
}

TEST(NumberRendering, SmallPowersOfTenAndTheirNeighbours) {
    for (int x = -320; x <= 308; ++x) {
        const double v = std::strtod(("1e" + std::to_string(x)).c_str(), nullptr);
        expect_renderings_match(v);
        expect_renderings_match(std::nextafter(v, 0));
        expect_renderings_match(std::nextafter(v, inf));
    }
}

// Where the fast route may decline: below its table of powers of ten, and
// past the finite values.
bool may_decline(double v) { return !(v >= std::ldexp(1.0, -970) && v <= std::numeric_limits<double>::max()); }

std::string text_of(const kept_number& d) { return std::to_string(d.digits); }

// The fast 17-digit form against the exact one, which is held against the
// big-integer reference above. Returns false where the fast route declined.
bool fast_seventeen_matches(double v) {
    const kept_number fast = seventeen_digits_fast(v);
    if (fast.digits == 0) return false;
    const kept_number exact = seventeen_digits_exact(v);
    EXPECT_EQ(fast.digits, exact.digits) << std::hexfloat << v;
    EXPECT_EQ(fast.exponent, exact.exponent) << std::hexfloat << v;
    return true;
}

// Where the fast route must answer, and answer as the exact one: ties at
// the 17th digit, values whose 17-digit form carries into the next power of
// ten, every power of ten in its range and its neighbours, the largest
// double, round values from 10^17 up (their scaled values are integers, which
// the cut powers of ten leave just below), and random values of every
// scale. Below 2^-970, about 1e-292 (where its table of powers ends), it
// declines.
TEST(DecimalDigits, FastSeventeenDigitsAgreeWithExact) {
    const double lowest_fast = std::ldexp(1.0, -970);
    // Exact 18-digit expansions ending in 5: a tie, which goes up.
    EXPECT_TRUE(fast_seventeen_matches(1125899906842624.25));
    EXPECT_EQ(seventeen_digits_fast(1125899906842624.25).digits, 11258999068426243u);
    std::mt19937_64 rng(17);
    int ties = 0;
    for (int k = 1; k <= 25; ++k) {
        for (int i = 0; i < 2000; ++i) {
            const double v = std::ldexp(static_cast<double>((rng() >> 11) | 1), -k);
            if (exact_decimal_of(v).digits.size() == 18) ++ties;
            ASSERT_TRUE(fast_seventeen_matches(v)) << std::hexfloat << v;
        }
    }
    EXPECT_GT(ties, 100);
    // Doubles just below a power of ten whose 17-digit form is that power.
    for (const double carry :
         {1e-243, 1e-176, 1e-175, 1e-174, 1e-79, 1e-78, 1e-73, 1e-70, 1e-14, 1e98, 1e129, 1e153, 1e220}) {
        ASSERT_TRUE(fast_seventeen_matches(carry)) << carry;
        EXPECT_EQ(seventeen_digits_fast(carry).digits, 10000000000000000u) << carry;
        EXPECT_LT(exact_decimal_of(carry).exponent, seventeen_digits_fast(carry).exponent) << carry;
    }
    for (int x = -292; x <= 308; ++x) {
        const double v = std::strtod(("1e" + std::to_string(x)).c_str(), nullptr);
        for (const double w : {std::nextafter(v, 0), v, std::nextafter(v, inf)}) {
            if (!fast_seventeen_matches(w)) {
                ASSERT_TRUE(may_decline(w)) << std::hexfloat << w;
            }
        }
    }
    ASSERT_TRUE(fast_seventeen_matches(std::numeric_limits<double>::max()));
    int declined = 0;
    for (int i = 0; i < 2000000; ++i) {
        const double v = std::bit_cast<double>(rng() >> 1);  // positive, any scale
        if (!std::isfinite(v) || v == 0) continue;
        if (!fast_seventeen_matches(v)) {
            ++declined;
            ASSERT_TRUE(may_decline(v)) << std::hexfloat << v;
        }
    }
    EXPECT_GT(declined, 0);  // the sample reached below the route's range
    // Round values, whose scaled values are integers: 1e18 / 10, 2^60 / 100,
    // and multiples of 5^k times powers of two.
    for (const double round : {1e17, 1e18, 2e20, 1e22, 123e20, 0x1p60, 0x1p70}) {
        ASSERT_TRUE(fast_seventeen_matches(round)) << round;
    }
    std::uint64_t five_to_k = 1;
    for (int k = 1; k <= 22; ++k) {
        five_to_k *= 5;
        for (int i = 0; i < 200; ++i) {
            const std::uint64_t m = (1 + rng() % ((std::uint64_t{1} << 53) / five_to_k)) * five_to_k;
            const double v = std::ldexp(static_cast<double>(m), static_cast<int>(rng() % 40));
            if (v >= 1e17) {
                ASSERT_TRUE(fast_seventeen_matches(v)) << std::hexfloat << v;
            }
        }
    }
    ASSERT_TRUE(fast_seventeen_matches(lowest_fast));
    for (const double tiny : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(), 1e-300,
                              std::nextafter(lowest_fast, 0)}) {
        EXPECT_EQ(seventeen_digits_fast(tiny).digits, 0u) << tiny;
    }
    for (const double none : {0.0, inf, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(seventeen_digits_fast(none).digits, 0u) << none;
    }
}

// The fast route against the exact one for every digit count it accepts:
// random values across its range, and values at and beside the rounding
// thresholds of each count (N.5 at the kept digits followed by zeros or
// nines, and N.4 followed by nines, out to 17 digits and beyond).
TEST(DecimalDigits, FastRouteAgreesWithExactForEveryDigitCount) {
    std::mt19937_64 rng(1234);
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE(n);
        int taken = 0;
        int tried = 0;
        const auto check = [&](double v) {
            kept_number fast{};
            ++tried;
            if (!keep_number_fast(v, n, fast)) {
                ASSERT_TRUE(may_decline(v)) << std::hexfloat << v;
                return;
            }
            ++taken;
            const kept_number exact = keep_number_exact(v, n);
            ASSERT_EQ(text_of(fast), text_of(exact)) << std::hexfloat << v << " kept to " << n;
            ASSERT_EQ(fast.exponent, exact.exponent) << std::hexfloat << v << " kept to " << n;
        };
        std::uniform_real_distribution<double> scale(-290, 308.25);  // up to the largest double
        for (int i = 0; i < 40000; ++i) check(std::pow(10.0, scale(rng)));
        EXPECT_GT(taken, tried * 999 / 1000) << "the fast route is hardly taken";
        for (int i = 0; i < 30000; ++i) {
            const std::uint64_t lead = 1 + rng() % 99999999999999999u;
            // Half (5 then zeros or nines), or just below it (4 then nines,
            // which the 17-digit form may round up to half).
            const int shape = static_cast<int>(rng() % 3);
            std::string text = std::to_string(lead).substr(0, static_cast<std::size_t>(n)) + (shape == 2 ? "4" : "5");
            const int tail = static_cast<int>(rng() % 18);
            const char fill = shape == 0 ? '0' : '9';
            for (int t = 0; t < tail; ++t) text += fill;
            text += "e" + std::to_string(static_cast<int>(rng() % 560) - 270);
            const double v = std::strtod(text.c_str(), nullptr);
            for (double w = std::nextafter(std::nextafter(v, 0), 0), k = 0; k < 5; ++k, w = std::nextafter(w, inf)) {
                check(w);
            }
        }
    }
}

// Exact ties at the kept digits: a / 2^j with a odd is a * 5^j / 10^j,
// whose last digit is 5; with n + 1 digits, keeping n is a tie, which goes
// up. Its neighbours go the way they lie.
TEST(DecimalDigits, TiesAtEachKeptDigitCountGoUp) {
    std::mt19937_64 rng(55);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        int ties = 0;
        for (int j = 1; j <= 22 && ties < 400; ++j) {
            const std::uint64_t five_to_j = static_cast<std::uint64_t>(std::pow(5.0, j));
            const std::uint64_t low = static_cast<std::uint64_t>(std::pow(10.0, n)) / five_to_j + 1;
            const std::uint64_t high = static_cast<std::uint64_t>(std::pow(10.0, n + 1)) / five_to_j;
            if (low >= high || high >= (std::uint64_t{1} << 53)) continue;
            for (int i = 0; i < 40; ++i) {
                const std::uint64_t a = (low + rng() % (high - low)) | 1;
                if (a >= high) continue;
                const double v = std::ldexp(static_cast<double>(a), -j);
                const exact_decimal e = exact_decimal_of(v);
                ASSERT_EQ(e.digits.size(), static_cast<std::size_t>(n) + 1) << std::hexfloat << v;
                ++ties;
                for (const double w : {std::nextafter(v, 0), v, std::nextafter(v, inf)}) {
                    int exponent = 0;
                    const std::string want = reference_keep_digits(w, n, exponent);
                    kept_number fast{};
                    ASSERT_TRUE(keep_number_fast(w, n, fast)) << std::hexfloat << w;
                    ASSERT_EQ(text_of(fast), want) << std::hexfloat << w;
                    ASSERT_EQ(fast.exponent, exponent) << std::hexfloat << w;
                    ASSERT_EQ(text_of(keep_number_exact(w, n)), want) << std::hexfloat << w;
                }
            }
        }
        EXPECT_GT(ties, 20);
    }
}

}  // namespace
