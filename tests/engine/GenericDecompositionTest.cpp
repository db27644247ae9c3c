/*
 * Runs Quiver::GenericDecomposition on small hand-checked quivers, on larger ones and on inputs it
 * has to refuse. Most tests build a quiver, pass a target through Decompose and read back the
 * vectors, their multiplicities and the returned count or outcome. Where the exact list is known
 * it is compared as text, order included; elsewhere only the sum and the order of the vectors are
 * checked. The refused inputs must give their own outcome and an empty list.
 */
#include <gtest/gtest.h>

#include "support/QuiverBuilder.h"

namespace {

struct Case {
    int vertices;
    // Each pair is tail>head with vertices numbered from 1, and a repeated pair is a parallel
    // arrow: "1>2,1>2" is two arrows, each the same as AddArrow(0, 1).
    const char* arrows;
    DimensionVector target;
    // Read by WorkedExamples only; the property test leaves it "".
    const char* expected;
};

// The quiver is not const because the calculation may build a vertex order and keep it in q. The
// record is returned on failure too, so callers can check that its list is empty.
Decomposition Decompose(Quiver& q, const DimensionVector& target,
                        CountOrOutcome* result = nullptr) {
    Decomposition d;
    d.Reset(q.m_vertexCount);
    d.m_target = target;
    const CountOrOutcome count = q.GenericDecomposition(d);
    if (result) {
        *result = count;
    }
    return d;
}

TEST(GenericDecomposition, WorkedExamples) {
    // With three arrows, {2, 7} is 2*(1,3) + (0,1), and (1,3) has form 1 + 9 - 3*1*3 = 1 with
    // itself.
    const Case cases[] = {
        {2, "1>2", Vec({1, 1}), "(1,1)x1"},
        {2, "1>2", Vec({2, 1}), "(1,0)x1 (1,1)x1"},
        {2, "1>2", Vec({1, 2}), "(1,1)x1 (0,1)x1"},
        {2, "1>2,1>2,1>2", Vec({1, 1}), "(1,1)x1"},
        {2, "1>2,1>2,1>2", Vec({1, 3}), "(1,3)x1"},
        {2, "1>2,1>2,1>2", Vec({2, 7}), "(1,3)x2 (0,1)x1"},
        {2, "1>2,1>2,1>2", Vec({7, 2}), "(1,0)x1 (3,1)x2"},
        {2, "1>2,1>2", Vec({3, 3}), "(1,1)x3"},
        {4, "2>1,3>1,4>1", Vec({3, 1, 1, 1}), "(1,1,0,0)x1 (1,0,1,0)x1 (1,0,0,1)x1"},
        {4, "2>1,3>1,4>1", Vec({2, 1, 1, 1}), "(2,1,1,1)x1"},
        {4, "2>1,3>1,4>1", Vec({1, 1, 1, 1}), "(1,1,1,1)x1"},
        {1, "", Vec({5}), "(1)x5"},
        {2, "", Vec({2, 3}), "(0,1)x3 (1,0)x2"},  // order of the vertex list: 1, 0
        {2, "", Vec({0, 0}), ""},
        {3, "1>2,2>3", Vec({1, 1, 0}), "(1,1,0)x1"},
        {2, "2>1,2>1", Vec({0, 4}), "(0,1)x4"},
    };
    for (const Case& c : cases) {
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, c.vertices, c.arrows));
        CountOrOutcome count = Outcome::NoResult;
        const Decomposition d = Decompose(q, c.target, &count);
        EXPECT_EQ(ListText(d, c.vertices), c.expected) << c.arrows;
        // The target {0, 0} also passes here: its count is 0 with an empty list, a result and not
        // a failure.
        EXPECT_EQ(count, d.m_vectorCount);
        EXPECT_EQ(d.m_target, c.target);
    }
}

// The defining properties on quivers of every shape: the weighted sum is the target and no
// later vector has a negative form against an earlier one.
TEST(GenericDecomposition, SumsToTheTargetInAFinalOrder) {
    const Case cases[] = {
        {3, "1>2,1>2,2>3,2>3", Vec({3, 7, 4}), ""},
        {4, "1>2,2>3,3>4,1>4", Vec({5, 9, 2, 8}), ""},
        {5, "1>5,2>5,3>5,4>5", Vec({2, 2, 2, 2, 5}), ""},
        {5, "1>2,2>3,3>4,4>5,1>3,2>4,3>5", Vec({9999999, 1, 4567890, 9999999, 77}), ""},
        {3, "1>2,1>2,1>2,1>3,2>3,2>3", Vec({1234567, 7654321, 9999999}), ""},
        {2, "1>2,1>2,1>2", Vec({9999999, 9999998}), ""},
    };
    for (const Case& c : cases) {
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, c.vertices, c.arrows));
        const Decomposition d = Decompose(q, c.target);
        ASSERT_GT(d.m_vectorCount, 0) << c.arrows;
        // 64-bit sums, so that a wrong multiplicity shows up as a wrong sum instead of overflowing
        // an int.
        std::array<long long, kVectorSize> sum{};
        for (int t = 0; t < d.m_vectorCount; ++t) {
            EXPECT_GT(d.m_multiplicities[t], 0);
            for (int e = 0; e < c.vertices; ++e) {
                EXPECT_GE(d.m_vectors[t][e], 0);
                sum[e] += static_cast<long long>(d.m_multiplicities[t]) * d.m_vectors[t][e];
            }
            for (int later = t + 1; later < d.m_vectorCount; ++later) {
                // The later vector is the first argument, as the form is not symmetric. On "1>2"
                // the list (0,1), (1,0) would fail, since <(1,0),(0,1)> = 0 - 1 = -1, while the
                // reverse order gives 0.
                EXPECT_GE(q.EulerForm(d.m_vectors[later], d.m_vectors[t]), 0) << c.arrows;
            }
        }
        for (int e = 0; e < c.vertices; ++e) {
            EXPECT_EQ(sum[e], c.target[e]) << c.arrows << " entry " << e;
        }
    }
}

TEST(GenericDecomposition, DerivedStoreBuildsItsOrderOrFails) {
    Quiver q;
    // Setting the count directly, without AddVertex, leaves the quiver without a vertex list, so
    // the calculation has to build one.
    q.m_vertexCount = 2;
    ASSERT_TRUE(q.AddArrow(0, 1));
    EXPECT_EQ(ListText(Decompose(q, Vec({1, 1})), 2), "(1,1)x1");
    // The head of the arrow, vertex 1, comes before its tail, vertex 0.
    EXPECT_EQ(OrderOf(q), (std::vector<int>{1, 0}));  // built and kept

    Quiver cyclic;
    cyclic.m_vertexCount = 3;
    ASSERT_TRUE(BuildQuiver(cyclic, 0, "1>2,2>3,3>1"));
    CountOrOutcome count = 0;
    const Decomposition d = Decompose(cyclic, Vec({1, 1, 1}), &count);
    EXPECT_EQ(count, Outcome::NoVertexOrder);
    EXPECT_EQ(d.m_vectorCount, 0);
    // On a cycle no vertex can come after all its heads, and no partial order may stay behind in
    // the quiver.
    EXPECT_EQ(cyclic.m_vertexList, nullptr);
}

TEST(GenericDecomposition, TargetsBeyondTheEngineRangeAreReported) {
    // 300 arrows and entries near the 32-bit limit: the merged vectors cannot be held.
    Quiver q;
    ASSERT_TRUE(BuildQuiver(q, 2, ""));
    for (int k = 0; k < 300; ++k) {
        ASSERT_TRUE(q.AddArrow(0, 1));
    }
    CountOrOutcome count = 0;
    const Decomposition d = Decompose(q, Vec({INT32_MAX, 1}), &count);
    // Either ending is accepted, but a list that is returned must still add up to the target
    // exactly.
    EXPECT_TRUE(count.count > 0 || count == Outcome::OutOfRange);
    if (count.count > 0) {
        long long x = 0, y = 0;
        for (int t = 0; t < d.m_vectorCount; ++t) {
            x += static_cast<long long>(d.m_multiplicities[t]) * d.m_vectors[t][0];
            y += static_cast<long long>(d.m_multiplicities[t]) * d.m_vectors[t][1];
        }
        EXPECT_EQ(x, INT32_MAX);
        EXPECT_EQ(y, 1);
    }
}

// A target with negative entries is no dimension vector (derived calculations may pass one on):
// the method ends, says it has no result and leaves the list empty.
TEST(GenericDecomposition, NegativeTargetEntriesEndWithoutAResult) {
    Quiver q;
    ASSERT_TRUE(BuildQuiver(q, 3, "1>2,1>2,1>2,2>3,2>3"));
    CountOrOutcome count = 0;
    const Decomposition d = Decompose(q, Vec({-5, 7, -3}), &count);
    EXPECT_EQ(count.outcome, Outcome::NoResult);
    EXPECT_EQ(d.m_vectorCount, 0);
}

}  // namespace
