#include <gtest/gtest.h>

#include <gmpxx.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CheckedInteger.h"
#include "engine/ExactInteger.h"
#include "engine/FormTable.h"
#include "engine/IntegerPass.h"
#include "engine/IntegerPasses.h"
#include "engine/PassForecast.h"
#include "engine/PerpendicularSteps.h"

// The forecast that lets a perpendicular category skip a 64-bit pass that can only leave its
// range: it may say so only where the derived quiver really has a path count of at least 2^63,
// counted exactly; and the runner starts where it is told unless a PassChoice keeps a pass.

namespace {

// The largest number of paths between two vertices of the quiver DerivedQuiver builds from the
// forms, counted exactly, one end at a time: paths(i) = [i == end] + sum of count(i,k) * paths(k).
// -1 where the derived quiver has a cycle.
mpz_class LargestPathCount(const calc::FormTable<Checked64>& forms) {
    const int m = forms.Size();
    calc::FormTable<ExactInteger> exact(m);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            exact.Set(i, j, ExactInteger(forms(i, j).Value()));
        }
    }
    ArrowCounts<ExactInteger> w;
    calc::DerivedQuiver<ExactInteger>(exact, w);
    if (static_cast<int>(w.m_order.size()) < m) {
        return -1;
    }
    mpz_class largest = 0;
    for (int end = 0; end < m; ++end) {
        std::vector<mpz_class> paths(static_cast<std::size_t>(m));
        for (const int i : w.m_order) {  // heads before their tails
            paths[i] = i == end ? 1 : 0;
            for (int k = 0; k < m; ++k) {
                paths[i] += w.m_count[i][k].Big() * paths[k];
            }
            largest = std::max(largest, paths[i]);
        }
    }
    return largest;
}

struct Shape {
    const char* name;
    int mostVertices;
    int mostBits;     // of a form
    double negative;  // the share of pairs with a negative form along the order
    double bothWays;  // ... and against it
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

class PassForecast : public testing::TestWithParam<Shape> {};

TEST_P(PassForecast, SaysTooLargeOnlyWhereAPathCountIs) {
    const Shape shape = GetParam();
    std::mt19937_64 rng(20270102);
    int forecast = 0, large = 0, near = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int m = 2 + static_cast<int>(rng() % static_cast<unsigned>(shape.mostVertices - 1));
        // Negative forms along a shuffled order, so that the derived quiver mostly has no cycle
        // and its arrows run against the numbering too; some pairs negative both ways.
        std::vector<int> place(static_cast<std::size_t>(m));
        for (int i = 0; i < m; ++i) {
            place[i] = i;
        }
        std::shuffle(place.begin(), place.end(), rng);
        calc::FormTable<Checked64> forms(m);
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j) {
                const double draw = static_cast<double>(rng() % 1000) / 1000.0;
                const int bits =
                    1 + static_cast<int>(rng() % static_cast<unsigned>(shape.mostBits));
                const std::int64_t size = static_cast<std::int64_t>(rng() >> (64 - bits)) + 1;
                std::int64_t value = 0;
                if (i == j) {
                    value = 1;
                } else if (place[i] < place[j] ? draw < shape.negative : draw < shape.bothWays) {
                    value = -size;
                } else if (draw > 0.9) {
                    value = size;
                }
                forms.Set(i, j, Checked64::Of(value));
            }
        }
        const mpz_class exact = LargestPathCount(forms);
        const bool tooLarge = calc::DerivedPathsReach2To63(forms);
        const mpz_class limit = mpz_class(1) << 63;
        SCOPED_TRACE("trial " + std::to_string(trial) + ", largest count " + exact.get_str());
        if (tooLarge) {
            EXPECT_GE(exact, limit);  // also false on a cycle, where exact is -1
            ++forecast;
        }
        near += exact >= limit && !tooLarge ? 1 : 0;
        // Far beyond the limit it must say so: the vertex with the most paths has a count to one
        // end of at least 1/31 of the largest count.
        if (exact >= limit << 16) {
            ++large;
            EXPECT_TRUE(tooLarge);
        }
    }
    RecordProperty("forecasts", forecast);
    RecordProperty("far beyond", large);
    RecordProperty("missed near the limit", near);
    EXPECT_GT(forecast, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PassForecast,
                         testing::Values(Shape{.name = "SparseSmallForms",
                                               .mostVertices = 31,
                                               .mostBits = 16,
                                               .negative = 0.2,
                                               .bothWays = 0.02},
                                         Shape{.name = "DenseSmallForms",
                                               .mostVertices = 31,
                                               .mostBits = 6,
                                               .negative = 0.6,
                                               .bothWays = 0},
                                         Shape{.name = "AroundTheLimit",
                                               .mostVertices = 12,
                                               .mostBits = 24,
                                               .negative = 0.5,
                                               .bothWays = 0.02},
                                         Shape{.name = "LargeForms",
                                               .mostVertices = 8,
                                               .mostBits = 40,
                                               .negative = 0.5,
                                               .bothWays = 0.02}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

// A chain 0 -> 1 -> ... -> m-1 with the same count on each arrow: one path, the product of the
// counts, on either side of 2^63 (the forecast may miss counts just above it, never be wrong).
TEST(PassForecastAtTheLimit, OnAChain) {
    const auto chain = [](int m, std::int64_t count) {
        calc::FormTable<Checked64> forms(m);
        for (int i = 0; i + 1 < m; ++i) {
            forms.Set(i, i + 1, Checked64::Of(-count));
        }
        return calc::DerivedPathsReach2To63(forms);
    };
    EXPECT_FALSE(chain(4, std::int64_t{1} << 21));  // 2^63: enough, but no margin for rounding
    EXPECT_TRUE(chain(5, std::int64_t{1} << 21));   // 2^84
    EXPECT_FALSE(chain(22, 8));                     // 2^63
    EXPECT_TRUE(chain(23, 8));                      // 2^66
    EXPECT_FALSE(chain(31, 2));                     // 2^30
    EXPECT_FALSE(chain(2, INT64_MAX));
}

TEST(PassForecastAtTheLimit, NothingOnACycleOrExactForms) {
    calc::FormTable<Checked64> cycle(3);
    cycle.Set(0, 1, Checked64::Of(-(std::int64_t{1} << 40)));
    cycle.Set(1, 2, Checked64::Of(-(std::int64_t{1} << 40)));
    cycle.Set(2, 0, Checked64::Of(-(std::int64_t{1} << 40)));
    EXPECT_FALSE(calc::DerivedPathsReach2To63(cycle));
    calc::FormTable<ExactInteger> exact(3);
    exact.Set(0, 1, ExactInteger(-(std::int64_t{1} << 62)));
    exact.Set(1, 2, ExactInteger(-(std::int64_t{1} << 62)));
    EXPECT_FALSE(calc::DerivedPathsReach2To63(exact));
}

// The runner starts in the pass it is told, and a pass a PassChoice keeps still runs (and
// refuses) as it would.
TEST(PassForecastAtTheLimit, RunnerStartsWhereToldUnlessAPassIsKept) {
    std::vector<int> bits;
    const auto calculation = [&](auto integers) {
        bits.push_back(static_cast<int>(sizeof(integers)) * 8);
        if (sizeof(integers) == 8) {
            Checked64::Raise();
        }
        return CountOrOutcome(1);
    };
    EXPECT_EQ(calc::InMachineOrExactIntegers(calculation, IntegerPass::Machine128).count, 1);
    EXPECT_EQ(bits, std::vector<int>{128});
    bits.clear();
    {
        PassChoice kept(IntegerPass::Machine64, false);
        EXPECT_EQ(calc::InMachineOrExactIntegers(calculation, IntegerPass::Machine128).outcome,
                  Outcome::OutOfRange);
        EXPECT_TRUE(PassChoice::Refused());
    }
    EXPECT_EQ(bits, std::vector<int>{64});
}

}  // namespace
