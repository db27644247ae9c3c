#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/ExactPerpendicular.h"
#include "engine/Quiver.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"

namespace {

struct Summand {
    DimensionVector vector;
    int multiplicity;
};

Decomposition List(int n, const std::vector<Summand>& summands) {
    Decomposition d;
    d.Reset(n);
    for (const Summand& s : summands) {
        d.m_vectors[d.m_vectorCount] = s.vector;
        d.m_multiplicities[d.m_vectorCount++] = s.multiplicity;
    }
    return d;
}

struct Case {
    const char* name;
    const char* arrows;
    int n;
    std::vector<Summand> list;
    CountOrOutcome expectedResult;
    const char* expected;  // ListText of the record afterwards
};

TEST(GenericSSDecompositionTest, Stages) {
    const Case cases[] = {
        {.name = "empty list",
         .arrows = "1>2",
         .n = 2,
         .list = {},
         .expectedResult = 0,
         .expected = ""},
        {.name = "real vectors with form 0, later against earlier",
         .arrows = "1>2",
         .n = 2,
         .list = {{Vec({0, 1}), 1}, {Vec({1, 1}), 1}},
         .expectedResult = 0,
         .expected = "(0,1)x1 (1,1)x1"},
        {.name = "imaginary only",
         .arrows = "1>2,1>2",
         .n = 2,
         .list = {{Vec({1, 1}), 3}},
         .expectedResult = 1,
         .expected = "(1,1)x3"},
        // Stage 1 with l = <(1,1,1),(0,1,0)> = 0 only swaps.
        {.name = "stage 1 swap",
         .arrows = "1>2,2>3,1>3",
         .n = 3,
         .list = {{Vec({0, 1, 0}), 1}, {Vec({1, 1, 1}), 1}},
         .expectedResult = 2,
         .expected = "(1,1,1)x1 (0,1,0)x1"},
        // Stage 1 with l = 1: (1,1,1) - (0,0,1) moves to the front.
        {.name = "stage 1 exchange",
         .arrows = "1>2,1>2,3>2",
         .n = 3,
         .list = {{Vec({0, 0, 1}), 1}, {Vec({1, 1, 1}), 1}},
         .expectedResult = 2,
         .expected = "(1,1,0)x1 (0,0,1)x2"},
        // Stage 2: (1,1) = (0,1) + (1,0), so w = (2, 1).
        {.name = "stage 2",
         .arrows = "1>2",
         .n = 2,
         .list = {{Vec({1, 1}), 1}, {Vec({0, 1}), 1}},
         .expectedResult = 0,
         .expected = "(0,1)x2 (1,0)x1"},
        {.name = "stage 2 on (2,1)",
         .arrows = "1>2",
         .n = 2,
         .list = {{Vec({1, 0}), 1}, {Vec({1, 1}), 1}},
         .expectedResult = 0,
         .expected = "(0,1)x1 (1,0)x2"},
        // Stage 3: g = 2, so (0,1,0) goes first with 2*1 + 1.
        {.name = "stage 3",
         .arrows = "3>1,3>1,3>2,3>2",
         .n = 3,
         .list = {{Vec({1, 2, 1}), 1}, {Vec({0, 1, 0}), 1}},
         .expectedResult = 2,
         .expected = "(0,1,0)x3 (1,0,1)x1"},
        // Stage 3 passing two vectors in one scan: g = 2 against (1,2)x3, then g = 1 against
        // (1,1)x2, so (0,1) ends with 1 + 2*3 + 1*2 = 9; the scan then splits (1,0) off (1,0).
        {.name = "stage 3, two moves in one scan",
         .arrows = "1>2,1>2,1>2",
         .n = 2,
         .list = {{Vec({1, 1}), 2}, {Vec({1, 2}), 3}, {Vec({0, 1}), 1}},
         .expectedResult = 3,
         .expected = "(0,1)x9 (1,0)x5 (0,0)x2"},
        // One vertex: the category of two real vectors has one simple object; the position left
        // over keeps the zero vector with multiplicity 0.
        {.name = "fewer simple objects than real vectors",
         .arrows = "",
         .n = 1,
         .list = {{Vec({2}), 1}, {Vec({1}), 1}},
         .expectedResult = 0,
         .expected = "(1)x3 (0)x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, c.n, c.arrows));
        Decomposition record = List(c.n, c.list);
        record.m_target = Vec({4, 4, 4});
        EXPECT_EQ(q.GenericSSDecomposition(record), c.expectedResult);
        EXPECT_EQ(ListText(record, c.n), c.expected);
        EXPECT_EQ(record.m_target, Vec({4, 4, 4}));
        EXPECT_EQ(record.m_vectorCount, static_cast<int>(c.list.size()));
    }
}

// Stage 2 passes through the left category of the real vectors, whose objects may pass 32 bits
// although the category they generate, inside the sum, has small ones.
TEST(GenericSSDecompositionTest, LeftCategoryBeyond32Bits) {
    Quiver q;
    ASSERT_TRUE(BuildQuiver(q, 4, ""));
    AddArrows(q, 1, 2, 104);
    AddArrows(q, 2, 3, 300);
    AddArrows(q, 3, 4, 19);
    Decomposition generic;
    generic.Reset(4);
    generic.m_target = Vec({1, 9360000, 31200, 592801});
    ASSERT_EQ(q.GenericDecomposition(generic), 2);
    EXPECT_EQ(ListText(generic, 4), "(1,9360000,31200,592800)x1 (0,0,0,1)x1");

    std::vector<ExactVector> left;
    ASSERT_EQ(ExactPerpendicularCategory(q, Side::Left, generic, left), 2);
    bool wide = false;
    for (const ExactVector& object : left) {
        for (const ExactInteger& entry : object) {
            wide = wide || entry > INT32_MAX;
        }
    }
    EXPECT_TRUE(wide) << "the case no longer reaches numbers beyond 32 bits";

    EXPECT_EQ(q.GenericSSDecomposition(generic), 0);
    EXPECT_EQ(ListText(generic, 4), "(0,0,0,1)x592801 (1,9360000,31200,0)x1");
}

TEST(GenericSSDecompositionTest, FailuresLeaveTheRecordAsItWas) {
    const Case cases[] = {
        // (2,1,0) is no non-negative combination of the simple objects of the category the two
        // vectors generate; dropping its share would break the sum.
        {.name = "stage 2 search fails",
         .arrows = "",
         .n = 3,
         .list = {{Vec({0, 1, 1}), 1}, {Vec({2, 1, 0}), 1}},
         .expectedResult = Outcome::NoResult,
         .expected = "(0,1,1)x1 (2,1,0)x1"},
        // Stage 3 keeps splitting (0,2) off ever larger vectors until they outgrow 32 bits.
        {.name = "stage 3 without end",
         .arrows = "1>2,1>2,1>2",
         .n = 2,
         .list = {{Vec({1, 2}), 2}, {Vec({1, 2}), 1}, {Vec({0, 2}), 1}},
         .expectedResult = Outcome::OutOfRange,
         .expected = "(1,2)x2 (1,2)x1 (0,2)x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, c.n, c.arrows));
        Decomposition record = List(c.n, c.list);
        EXPECT_EQ(q.GenericSSDecomposition(record), c.expectedResult);
        EXPECT_EQ(ListText(record, c.n), c.expected);
    }
}

TEST(GenericSSDecompositionTest, KeepsTheSumOfGenericDecompositions) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        Quiver q;
        AddRandomQuiver(random, 1, 5, q);
        const int n = q.m_vertexCount;
        Decomposition d;
        ASSERT_TRUE(DecomposeRandomVector(random, 5, q, d).Done());
        SCOPED_TRACE("round " + std::to_string(round) + ": " + ListText(d, n));
        ASSERT_TRUE(q.GenericSSDecomposition(d).Done());
        for (int e = 0; e < n; ++e) {
            long long sum = 0;
            for (int t = 0; t < d.m_vectorCount; ++t) {
                sum += static_cast<long long>(d.m_multiplicities[t]) * d.m_vectors[t][e];
            }
            EXPECT_EQ(sum, d.m_target[e]);
        }
    }
}

}  // namespace
