/*
 * Checks how a rest is written as a sum of given vectors with non-negative integer counts, first
 * by elimination and then by search. Solve sorts a system into solved, rejected, inconsistent or
 * underdetermined, and the search handles systems with dependent vectors, where several answers
 * may exist. Tables pin down the results and what each call leaves in the multiplicities and the
 * rest. A simple recursive search then serves as the yardstick on random small systems, where both
 * must pick the same combination, not just agree that one exists.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "support/QuiverBuilder.h"

namespace {

// Relies on Reset leaving the vector count at 0, since the count doubles as the write index. The
// order of the list is kept, and it matters: the search prefers earlier vectors.
Decomposition Vectors(int n, const std::vector<DimensionVector>& vectors) {
    Decomposition d;
    d.Reset(n);
    for (const DimensionVector& v : vectors) {
        d.m_vectors[d.m_vectorCount++] = v;
    }
    return d;
}

// Lists the counts of the vectors in use, in vector order, so no vectors give an empty text.
std::string Multiplicities(const Decomposition& d) {
    std::string text;
    for (int i = 0; i < d.m_vectorCount; ++i) {
        text += (i ? "," : "") + std::to_string(d.m_multiplicities[i]);
    }
    return text;
}

// Each vertex gives one equation: the sum of count times vector entry must equal the rest there.
// So n is the number of equations and the vectors are the unknowns' columns.
struct SolveCase {
    const char* name;
    int n;
    std::vector<DimensionVector> vectors;
    DimensionVector rest;
    SolveResult expected;
    const char* multiplicities;  // after the call; they start at 7
};

TEST(SolverTest, SolveClassifiesTheSystem) {
    // In the first case the second equation forces a count of 5 and the first then gives 3 - 5 =
    // -2, hence the rejection. In the last, 3 * 2000000 + 3999998 = 9999998 and 2000000 + 2 *
    // 3999998 = 9999996. With no vertices there is no equation to fix the single vector's count,
    // so the system is underdetermined.
    const SolveCase cases[] = {
        {"independent, solution negative",
         2,
         {Vec({1, 0}), Vec({1, 1})},
         Vec({3, 5}),
         SolveResult::Rejected,
         "7,7"},
        {"unit vectors", 2, {Vec({1, 0}), Vec({0, 1})}, Vec({2, 3}), SolveResult::Solved, "2,3"},
        {"half-integer solution",
         2,
         {Vec({2, 0}), Vec({0, 1})},
         Vec({3, 1}),
         SolveResult::Rejected,
         "7,7"},
        {"equation without pivot keeps 1",
         3,
         {Vec({1, 0, 0}), Vec({0, 1, 0})},
         Vec({1, 1, 1}),
         SolveResult::Inconsistent,
         "7,7"},
        {"equation without pivot is 0",
         3,
         {Vec({1, 0, 0}), Vec({0, 1, 0})},
         Vec({1, 2, 0}),
         SolveResult::Solved,
         "1,2"},
        {"more vectors than equations",
         2,
         {Vec({1, 0}), Vec({0, 1}), Vec({1, 1})},
         Vec({1, 1}),
         SolveResult::Underdetermined,
         "7,7,7"},
        {"no vectors, zero rest", 2, {}, Vec({0, 0}), SolveResult::Solved, ""},
        {"no vectors, rest 1", 2, {}, Vec({0, 1}), SolveResult::Inconsistent, ""},
        {"no vertices", 0, {Vec({})}, Vec({}), SolveResult::Underdetermined, "7"},
        // The smallest pivot (4) leaves an exact zero; pivoting on 11 would leave a rounding
        // residue and call these dependent vectors independent.
        {"smallest pivot sees the dependence",
         3,
         {Vec({5, 2, 4}), Vec({11, 0, 11}), Vec({4, 0, 4})},
         Vec({1, 1, 1}),
         SolveResult::Underdetermined,
         "7,7,7"},
        // x = 100/101 lies within 0.01 of 1, but 1 * (101,0) is not (100,0).
        {"near-integer that is not a solution",
         2,
         {Vec({101, 0}), Vec({0, 1})},
         Vec({100, 1}),
         SolveResult::Rejected,
         "7,7"},
        {"seven-digit entries",
         2,
         {Vec({3, 1}), Vec({1, 2})},
         Vec({9999998, 9999996}),
         SolveResult::Solved,
         "2000000,3999998"},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Decomposition d = Vectors(c.n, c.vectors);
        // Starting at 7 rather than 0 tells a count that was left alone from one written as 0. It
        // also shows that a solved system overwrites the counts instead of adding to them.
        d.m_multiplicities.fill(7);
        EXPECT_EQ(d.Solve(c.rest), c.expected);
        EXPECT_EQ(Multiplicities(d), c.multiplicities);
    }
}

// The rest afterwards depends on the way an answer was found: a search uses it up to 0,
// elimination alone leaves it as given. Without an answer, both the rest and the counts must be as
// before.
struct SearchCase {
    const char* name;
    int n;
    std::vector<DimensionVector> vectors;
    DimensionVector rest;
    SearchOutcome expected;
    const char* multiplicities;  // after the call; they start at 0
    DimensionVector restAfter;
};

TEST(SolverTest, SearchFindsTheFirstCombinationOrLeavesEverything) {
    // Earlier vectors are taken as often as possible. For (3,2), the vector (1,1) fits twice and
    // leaves (1,0), so the counts are 2,1,0. For 9999998, taking 3 the full 3333332 times leaves
    // 2, which 5 cannot fill; one fewer leaves 5. A zero rest counts as not found when the vectors
    // are dependent.
    const SearchCase cases[] = {
        {"solved by elimination keeps the rest",
         2,
         {Vec({1, 0}), Vec({0, 1})},
         Vec({2, 3}),
         SearchOutcome::Found,
         "2,3",
         Vec({2, 3})},
        {"rejected by elimination",
         2,
         {Vec({1, 0}), Vec({1, 1})},
         Vec({3, 5}),
         SearchOutcome::NotFound,
         "0,0",
         Vec({3, 5})},
        {"takes (1,0) first, then (0,1)",
         2,
         {Vec({1, 0}), Vec({0, 1}), Vec({1, 1})},
         Vec({1, 1}),
         SearchOutcome::Found,
         "1,1,0",
         Vec({0, 0})},
        {"nothing completes the rest",
         2,
         {Vec({2, 0}), Vec({0, 2}), Vec({1, 1})},
         Vec({1, 2}),
         SearchOutcome::NotFound,
         "0,0,0",
         Vec({1, 2})},
        {"most of the first vector",
         2,
         {Vec({1, 1}), Vec({1, 0}), Vec({0, 1})},
         Vec({3, 2}),
         SearchOutcome::Found,
         "2,1,0",
         Vec({0, 0})},
        {"a zero vector is never taken",
         2,
         {Vec({0, 0}), Vec({1, 0}), Vec({0, 1})},
         Vec({2, 1}),
         SearchOutcome::Found,
         "0,2,1",
         Vec({0, 0})},
        {"a vector with a negative entry is never taken",
         2,
         {Vec({1, -1}), Vec({1, 0}), Vec({0, 1}), Vec({1, 1})},
         Vec({1, 1}),
         SearchOutcome::Found,
         "0,1,1,0",
         Vec({0, 0})},
        {"only zero vectors",
         2,
         {Vec({0, 0}), Vec({0, 0}), Vec({0, 0})},
         Vec({1, 0}),
         SearchOutcome::NotFound,
         "0,0,0",
         Vec({1, 0})},
        {"negative rest",
         2,
         {Vec({1, 0}), Vec({0, 1}), Vec({1, 1})},
         Vec({1, -1}),
         SearchOutcome::NotFound,
         "0,0,0",
         Vec({1, -1})},
        {"zero rest",
         2,
         {Vec({1, 0}), Vec({0, 1}), Vec({1, 1})},
         Vec({0, 0}),
         SearchOutcome::NotFound,
         "0,0,0",
         Vec({0, 0})},
        {"seven digits, no deep recursion",
         2,
         {Vec({1, 0}), Vec({0, 1}), Vec({1, 1})},
         Vec({9999999, 8888888}),
         SearchOutcome::Found,
         "9999999,8888888,0",
         Vec({0, 0})},
        // The largest count of (3) that leaves a multiple of 5 is 3333331.
        {"seven digits, largest fitting count",
         1,
         {Vec({3}), Vec({5})},
         Vec({9999998}),
         SearchOutcome::Found,
         "3333331,1",
         Vec({0})},
        // Odd from even vectors: no combination, and proving it would take billions of steps.
        {"step budget",
         1,
         {Vec({2}), Vec({4}), Vec({6})},
         Vec({9999999}),
         SearchOutcome::GaveUp,
         "0,0,0",
         Vec({9999999})},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Decomposition d = Vectors(c.n, c.vectors);
        // The search changes the rest it is given and the table is const, so it works on a copy.
        DimensionVector rest = c.rest;
        EXPECT_EQ(d.SearchCombination(rest), c.expected);
        EXPECT_EQ(Multiplicities(d), c.multiplicities);
        EXPECT_EQ(rest, c.restAfter);
    }
}

TEST(SolverTest, SearchAddsToTheMultiplicitiesItFinds) {
    Decomposition d = Vectors(2, {Vec({1, 0}), Vec({0, 1}), Vec({1, 1})});
    // Counts from before the call must survive. Three vectors on two vertices are dependent, so
    // this goes through the search, which adds, while Solve would overwrite.
    d.m_multiplicities[0] = 5;
    d.m_multiplicities[2] = 1;
    DimensionVector rest = Vec({2, 1});
    EXPECT_TRUE(d.Search(rest));
    EXPECT_EQ(Multiplicities(d), "7,1,1");  // 5+2, 0+1, 1+0
}

// The plain depth-first search the solver must agree with: one vector per level,
// every level trying the vectors from index 0. Only for small rests.
bool ReferenceSearch(Decomposition& d, DimensionVector& rest) {
    // The vectors must be non-negative and not all zero. A zero vector would fit a non-negative
    // rest again and again without shrinking it, and the recursion would not end. The depth equals
    // the number of vectors taken.
    const int n = d.m_vertexCount;
    for (int i = 0; i < d.m_vectorCount; ++i) {
        const DimensionVector& v = d.m_vectors[i];
        bool fits = true;
        bool equal = true;
        for (int j = 0; j < n; ++j) {
            fits = fits && v[j] <= rest[j];
            equal = equal && v[j] == rest[j];
        }
        if (!fits) {
            continue;
        }
        for (int j = 0; j < n; ++j) {
            rest[j] -= v[j];
        }
        ++d.m_multiplicities[i];
        // Equality was noted before the subtraction, so the recursion ends as soon as the rest
        // reaches 0. Trying index 0 first on every level finds the combination with the most of
        // the first vector, then of the second, and so on: (1,1) from (1,0), (0,1), (1,1) gives
        // 1,1,0.
        if (equal || ReferenceSearch(d, rest)) {
            return true;
        }
        // Undoes the step before the next vector is tried, so a false result leaves the rest and
        // the counts as the caller passed them.
        for (int j = 0; j < n; ++j) {
            rest[j] += v[j];
        }
        --d.m_multiplicities[i];
    }
    return false;
}

TEST(SolverTest, SearchAgreesWithTheOneVectorPerLevelSearch) {
    // A fixed seed gives the same systems on each run, so a round number in a failure message can
    // be reproduced.
    std::mt19937 random(2024);
    int searched = 0;
    for (int round = 0; round < 3000; ++round) {
        const int n = 1 + static_cast<int>(random() % 3);
        const int k = 2 + static_cast<int>(random() % 4);
        Decomposition d;
        d.Reset(n);
        d.m_vectorCount = k;
        for (int i = 0; i < k; ++i) {
            // Draws again until some entry is not 0, which the reference search needs in order to
            // end. The first draw happens because Reset leaves the vectors at zero.
            while (d.m_vectors[i] == DimensionVector{}) {
                for (int j = 0; j < n; ++j) {
                    d.m_vectors[i][j] = static_cast<int>(random() % 3);
                }
            }
        }
        DimensionVector rest{};
        for (int j = 0; j < n; ++j) {
            rest[j] = static_cast<int>(random() % 5);
        }
        // Keeps the systems that need a search. Elimination settles the others and may leave the
        // rest as given, where the reference search would bring it to 0. An underdetermined result
        // leaves the multiplicities untouched, so both searches start from 0.
        if (d.Solve(rest) != SolveResult::Underdetermined) {
            continue;
        }
        ++searched;
        // Both searches write into their decomposition and rest, so each gets its own copies of
        // the same start.
        Decomposition expected = d;
        DimensionVector expectedRest = rest;
        const bool found = ReferenceSearch(expected, expectedRest);
        DimensionVector actualRest = rest;
        ASSERT_EQ(d.Search(actualRest), found) << "round " << round;
        EXPECT_EQ(d.m_multiplicities, expected.m_multiplicities) << "round " << round;
        EXPECT_EQ(actualRest, expectedRest) << "round " << round;
    }
    EXPECT_GT(searched, 1000);  // the table above really exercises the search
}

}  // namespace
