#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "support/QuiverBuilder.h"

// The search settles the linearly independent vectors at its end by solving for them. These
// tests hold systems whose solution a double elimination gets wrong, and check that the search
// still answers as the exact search would.

namespace {

// N near 2^26: (N, N+1) and (N+1, N+2) have determinant -1, so every integer rest has an integer
// solution, but rounding leaves the second pivot as noise of the size of the pivot itself.
constexpr int kN = 79009223;

struct Case {
    const char* name;
    int n;
    std::vector<DimensionVector> vectors;
    DimensionVector rest;
    SearchOutcome expected;
    std::vector<int> multiplicities;  // after the call; they start at 0
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SearchTailTest : public testing::TestWithParam<Case> {};

TEST_P(SearchTailTest, DecidesTheTailExactly) {
    const Case& c = GetParam();
    Decomposition d;
    d.Reset(c.n);
    for (const DimensionVector& v : c.vectors) {
        d.m_vectors[d.m_vectorCount++] = v;
    }
    DimensionVector rest = c.rest;
    ASSERT_EQ(d.SearchCombination(rest), c.expected);
    for (int i = 0; i < d.m_vectorCount; ++i) {
        EXPECT_EQ(d.m_multiplicities[i], c.multiplicities[i]) << "vector " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SearchTailTest,
    testing::Values(
        // The first vector is the sum of the other two; it does not fit twice, and once leaves
        // 3 * (N, N+1) - (N+1, N+2). Without it the rest is 4 * (N, N+1).
        Case{"determinant_minus_one_near_79_million",
             2,
             {Vec({2 * kN + 1, 2 * kN + 3}), Vec({kN, kN + 1}), Vec({kN + 1, kN + 2})},
             Vec({4 * kN, 4 * kN + 4}),
             SearchOutcome::Found,
             {0, 4, 0}},
        // The same on three vertices: the tail is checked on an equation it has no pivot in.
        Case{"determinant_minus_one_with_a_third_vertex",
             3,
             {Vec({2 * kN + 1, 2 * kN + 3, 2}), Vec({kN, kN + 1, 1}), Vec({kN + 1, kN + 2, 1})},
             Vec({4 * kN, 4 * kN + 4, 4}),
             SearchOutcome::Found,
             {0, 4, 0}},
        // Right on the vertices that determine the tail, wrong on the third one.
        Case{"determinant_minus_one_off_on_the_third_vertex",
             3,
             {Vec({2 * kN + 1, 2 * kN + 3, 2}), Vec({kN, kN + 1, 1}), Vec({kN + 1, kN + 2, 1})},
             Vec({4 * kN, 4 * kN + 4, 5}),
             SearchOutcome::NotFound,
             {0, 0, 0}},
        // Found by the random table below: four vectors with determinant 1 and entries up to
        // 52 million, after their sum, which fits twice; the rest is (1, 3, 3, 0) in them.
        Case{"four_vertices_determinant_one",
             4,
             {Vec({35130, 12521992, 130720670, 25456521}), Vec({9239, 3293300, 34379671, 6695091}),
              Vec({14078, 5018183, 52386342, 10201707}), Vec({8861, 3158255, 32969852, 6420544}),
              Vec({2952, 1052254, 10984805, 2139179})},
             Vec({78056, 27822614, 290448253, 56561844}),
             SearchOutcome::Found,
             {0, 1, 3, 3, 0}},
        Case{"determinant_minus_one_no_combination",
             2,
             {Vec({2 * kN + 1, 2 * kN + 3}), Vec({kN, kN + 1}), Vec({kN + 1, kN + 2})},
             Vec({4 * kN, 4 * kN + 5}),
             SearchOutcome::NotFound,
             {0, 0, 0}},
        // A count of INT32_MAX still fits a multiplicity.
        Case{"largest_count",
             2,
             {Vec({1, 1}), Vec({1, 0}), Vec({0, 1})},
             Vec({INT32_MAX, 0}),
             SearchOutcome::Found,
             {0, INT32_MAX, 0}},
        Case{"largest_counts_of_two",
             3,
             {Vec({1, 1, 1}), Vec({1, 0, 0}), Vec({0, 1, 0}), Vec({0, 0, 1})},
             Vec({INT32_MAX, INT32_MAX, 0}),
             SearchOutcome::Found,
             {0, INT32_MAX, INT32_MAX, 0}},
        Case{"largest_count_after_the_searched_vector",
             2,
             {Vec({2, 1}), Vec({1, 0}), Vec({0, 1})},
             Vec({INT32_MAX, 1}),
             SearchOutcome::Found,
             {1, INT32_MAX - 2, 0}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Vectors with determinant +-1 and seven- to nine-digit entries (products of shears of the unit
// vectors, which keep them nearly parallel), one more vector in front that depends on them, and a
// rest made of them: the search must find a combination, and it must give the rest.
TEST(SearchTailTest, FindsEveryRestMadeOfNearlyParallelVectors) {
    std::mt19937 random(1214);
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        const int n = 2 + static_cast<int>(random() % 3);
        std::vector<std::vector<std::int64_t>> m(n, std::vector<std::int64_t>(n, 0));
        for (int i = 0; i < n; ++i) {
            m[i][i] = 1;
        }
        // Shears that keep the entries positive and below 2^26, so that rests of up to 3 of each
        // fit.
        bool small = true;
        for (int step = 0; step < 40 && small; ++step) {
            const int from = static_cast<int>(random() % n);
            const int to = (from + 1 + static_cast<int>(random() % (n - 1))) % n;
            const std::int64_t factor = 1 + static_cast<std::int64_t>(random() % 7);
            std::vector<std::int64_t> next = m[to];
            for (int j = 0; j < n; ++j) {
                next[j] += factor * m[from][j];
                small = small && next[j] < (std::int64_t{1} << 26);
            }
            if (small) {
                m[to] = next;
            }
        }
        Decomposition d;
        d.Reset(n);
        d.m_vectorCount = n + 1;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                d.m_vectors[i + 1][j] = static_cast<int>(m[i][j]);
                d.m_vectors[0][j] += static_cast<int>(m[i][j]);
            }
        }
        DimensionVector rest{};
        for (int i = 0; i < n; ++i) {
            const int count = static_cast<int>(random() % 4);
            for (int j = 0; j < n; ++j) {
                rest[j] += count * d.m_vectors[i + 1][j];
            }
        }
        if (rest == DimensionVector{}) {
            continue;
        }
        DimensionVector left = rest;
        ASSERT_EQ(d.SearchCombination(left), SearchOutcome::Found) << "round " << round;
        for (int j = 0; j < n; ++j) {
            std::int64_t sum = 0;
            for (int i = 0; i <= n; ++i) {
                sum += std::int64_t{d.m_multiplicities[i]} * d.m_vectors[i][j];
            }
            EXPECT_EQ(sum, rest[j]) << "round " << round << ", vertex " << j + 1;
        }
        ++found;
    }
    EXPECT_GT(found, 300);
}

}  // namespace
