#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/ExactSolve.h"
#include "support/QuiverBuilder.h"

namespace {

// N = 2^27: the two vectors (N, N+1) and (N+1, N+2) have determinant -1, so every integer rest
// has an integer solution, but a double elimination leaves a pivot of -1/N under rounding noise
// of the same size and gets the solution wrong.
constexpr int kN = 1 << 27;

struct Case {
    const char* name;
    int n;
    std::vector<DimensionVector> vectors;
    DimensionVector rest;
    ExactSolution expected;
    std::vector<int> solution;  // for Whole
};

// Test names and failure messages show the system's name, not a dump of its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ExactSolveTest : public testing::TestWithParam<Case> {};

TEST_P(ExactSolveTest, DecidesTheSystemExactly) {
    const Case& c = GetParam();
    std::array<DimensionVector, kVectorSize> vectors{};
    for (std::size_t i = 0; i < c.vectors.size(); ++i) {
        vectors[i] = c.vectors[i];
    }
    std::array<int, kVectorSize> solution{};
    solution.fill(-7);
    const int k = static_cast<int>(c.vectors.size());
    EXPECT_EQ(SolveExactly(vectors, k, c.n, c.rest, solution), c.expected);
    if (c.expected == ExactSolution::Whole) {
        for (int i = 0; i < k; ++i) {
            EXPECT_EQ(solution[i], c.solution[i]) << "x" << i + 1;
        }
    } else {
        EXPECT_EQ(solution[0], -7);  // left alone
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, ExactSolveTest,
    testing::Values(
        Case{"unit_vectors",
             2,
             {Vec({1, 0}), Vec({0, 1})},
             Vec({2, 3}),
             ExactSolution::Whole,
             {2, 3}},
        Case{"negative_solution",
             2,
             {Vec({1, 0}), Vec({1, 1})},
             Vec({3, 5}),
             ExactSolution::NotWhole,
             {}},
        Case{"half_integer",
             2,
             {Vec({2, 0}), Vec({0, 1})},
             Vec({3, 1}),
             ExactSolution::NotWhole,
             {}},
        Case{"rest_outside_the_span",
             3,
             {Vec({1, 0, 0}), Vec({0, 1, 0})},
             Vec({1, 1, 1}),
             ExactSolution::Inconsistent,
             {}},
        Case{"dependent", 2, {Vec({1, 2}), Vec({2, 4})}, Vec({3, 6}), ExactSolution::Dependent, {}},
        Case{"more_vectors_than_vertices",
             1,
             {Vec({1}), Vec({2})},
             Vec({3}),
             ExactSolution::Dependent,
             {}},
        Case{"first_pivot_in_a_later_row",
             3,
             {Vec({0, 2, 1}), Vec({1, 0, 0})},
             Vec({5, 4, 2}),
             ExactSolution::Whole,
             {2, 5}},
        Case{"determinant_minus_one_near_2_to_27",
             2,
             {Vec({kN, kN + 1}), Vec({kN + 1, kN + 2})},
             Vec({8 * kN + 5, 8 * kN + 13}),
             ExactSolution::Whole,
             {3, 5}},
        Case{"near_2_to_27_negative",
             2,
             {Vec({kN, kN + 1}), Vec({kN + 1, kN + 2})},
             Vec({8 * kN + 5, 8 * kN + 14}),
             ExactSolution::NotWhole,
             {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The double elimination solves this system as (0, 4) up to 5e-8 and refuses it, since 4 times
// the second vector is not the rest; the exact solution is (4, 0). Solve checks its refusal
// exactly, and the search built on it finds the combination.
TEST(ExactSolveTest, SolveFindsTheWholeSolutionTheDoubleEliminationMisses) {
    Decomposition d;
    d.Reset(2);
    d.m_vectors[0] = Vec({79009223, 79009224});
    d.m_vectors[1] = Vec({79009224, 79009225});
    d.m_vectorCount = 2;
    DimensionVector rest = Vec({316036892, 316036896});
    EXPECT_EQ(d.Solve(rest), SolveResult::Solved);
    EXPECT_EQ(d.m_multiplicities[0], 4);
    EXPECT_EQ(d.m_multiplicities[1], 0);

    Decomposition searched = d;
    searched.m_multiplicities.fill(0);
    EXPECT_EQ(searched.SearchCombination(rest), SearchOutcome::Found);
    EXPECT_EQ(searched.m_multiplicities[0], 4);
    EXPECT_EQ(searched.m_multiplicities[1], 0);
}

// Vectors and solutions of any size, as the perpendicular categories take the coordinates of a
// summand in simple objects beyond 32 bits.
TEST(ExactSolveTest, VectorsOfAnySize) {
    const ExactInteger big = ExactInteger(1) * (static_cast<__int128>(1) << 100);
    const ExactInteger large = 4240980929LL;
    const auto vector = [](ExactInteger a, ExactInteger b) {
        ExactVector v{};
        v[0] = std::move(a);
        v[1] = std::move(b);
        return v;
    };
    struct ExactCase {
        const char* name;
        std::vector<ExactVector> vectors;
        ExactVector rest;
        ExactSolution expected;
        ExactVector solution;  // for Whole
    };
    const ExactCase cases[] = {
        {"entries beyond 32 bits",
         {vector(large, 1), vector(1, 0)},
         vector(large + 1, 1),
         ExactSolution::Whole,
         vector(1, 1)},
        {"solution beyond 64 bits",
         {vector(1, 0), vector(0, 1)},
         vector(big * big, 3),
         ExactSolution::Whole,
         vector(big * big, 3)},
        {"negative",
         {vector(large, 1), vector(1, 0)},
         vector(large - 1, 1),
         ExactSolution::NotWhole,
         {}},
        {"half", {vector(2 * big, 0), vector(0, 1)}, vector(big, 1), ExactSolution::NotWhole, {}},
        {"outside the span", {vector(big, 1)}, vector(big, 2), ExactSolution::Inconsistent, {}},
        {"dependent",
         {vector(big, 2), vector(2 * big, 4)},
         vector(3 * big, 6),
         ExactSolution::Dependent,
         {}},
    };
    for (const ExactCase& c : cases) {
        ExactVector solution{};
        solution[0] = -7;
        EXPECT_EQ(SolveExactly(c.vectors, 2, c.rest, solution), c.expected) << c.name;
        if (c.expected == ExactSolution::Whole) {
            EXPECT_EQ(VectorsText({solution}, 3), VectorsText({c.solution}, 3)) << c.name;
        } else {
            EXPECT_EQ(solution[0], -7) << c.name;  // left alone
        }
    }
}

}  // namespace
