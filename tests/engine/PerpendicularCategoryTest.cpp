#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/Quiver.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"

namespace {

Decomposition List(int n, const std::vector<DimensionVector>& vectors, int multiplicity = 1) {
    Decomposition d;
    d.Reset(n);
    for (const DimensionVector& v : vectors) {
        d.m_multiplicities[d.m_vectorCount] = multiplicity;
        d.m_vectors[d.m_vectorCount++] = v;
    }
    return d;
}

struct VectorCase {
    const char* arrows;
    int n;
    Side side;
    DimensionVector d;
    const char* expected;
};

TEST(PerpendicularCategoryTest, PerpendicularOfOneVector) {
    const VectorCase cases[] = {
        // Every vector of 1->2 on both sides.
        {"1>2", 2, Side::Right, Vec({1, 0}), "(1,1)"},
        {"1>2", 2, Side::Right, Vec({0, 1}), "(1,0)"},  // projective of vertex 2
        {"1>2", 2, Side::Right, Vec({1, 1}), "(0,1)"},  // projective of vertex 1
        {"1>2", 2, Side::Left, Vec({1, 0}), "(0,1)"},   // injective of vertex 1
        {"1>2", 2, Side::Left, Vec({0, 1}), "(1,1)"},
        {"1>2", 2, Side::Left, Vec({1, 1}), "(1,0)"},  // injective of vertex 2
        // Neither projective: c = 0, -1, 0 give t = (1,1,1), (1,2,1), (1,1,1).
        {"1>2,2>3", 3, Side::Right, Vec({1, 1, 0}), "(1,1,1) (0,1,0)"},
        {"1>2,2>3", 3, Side::Left, Vec({1, 1, 0}), "(1,0,0) (0,0,1)"},
        {"1>2,2>3", 3, Side::Right, Vec({0, 1, 1}), "(1,0,0) (0,0,1)"},
        {"", 1, Side::Right, Vec({1}), ""},
        {"", 1, Side::Left, Vec({1}), ""},
    };
    for (const VectorCase& c : cases) {
        SCOPED_TRACE(std::string(c.arrows) + (c.side == Side::Right ? " right of " : " left of ") +
                     VectorsText(List(c.n, {c.d}), c.n));
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, c.n, c.arrows));
        Decomposition record;
        record.Reset(c.n);
        record.m_target = c.d;
        record.m_multiplicities.fill(4);
        const CountOrOutcome count = q.PerpendicularOfVector(c.side, record);
        EXPECT_EQ(VectorsText(record, c.n), c.expected);
        EXPECT_EQ(count, record.m_vectorCount);
        EXPECT_EQ(record.m_target, c.d);
        EXPECT_EQ(record.m_multiplicities[0], 4);
        EXPECT_EQ(record.m_vertexCount, c.n);
    }
}

struct CategoryCase {
    const char* name;
    const char* arrows;
    int n;
    Side side;
    std::vector<DimensionVector> summands;
    const char* expected;
};

TEST(PerpendicularCategoryTest, CategoryOfASummandList) {
    const CategoryCase cases[] = {
        {"no summands, sinks first", "1>2", 2, Side::Right, {}, "(0,1) (1,0)"},
        {"no summands, left alike", "1>2", 2, Side::Left, {}, "(0,1) (1,0)"},
        {"no summands, no arrows", "", 3, Side::Right, {}, "(1,0,0) (0,1,0) (0,0,1)"},
        {"one summand", "1>2,2>3", 3, Side::Right, {Vec({1, 1, 0})}, "(1,1,1) (0,1,0)"},
        // The second summand is the projective of the one-vertex derived quiver.
        {"second step empties it", "1>2", 2, Side::Right, {Vec({0, 1}), Vec({1, 0})}, ""},
        // Left takes the summands last to first: (1,0) first leaves (0,1), which (0,1) empties.
        {"left, last summand first", "1>2", 2, Side::Left, {Vec({0, 1}), Vec({1, 0})}, ""},
        // M_4 = 0 first, then M_1 -> M_2 must be an isomorphism: the derived quiver 1->2->3
        // leaves the simple objects (1,1,0,0) and (0,0,1,0), the second one a sink.
        {"two steps through a derived quiver",
         "1>2,2>3,3>4",
         4,
         Side::Right,
         {Vec({0, 0, 0, 1}), Vec({1, 0, 0, 0})},
         "(0,0,1,0) (1,1,0,0)"},
    };
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, c.n, c.arrows));
        Decomposition result;
        result.Reset(c.n);
        const CountOrOutcome count = q.PerpendicularCategory(c.side, List(c.n, c.summands), result);
        EXPECT_EQ(VectorsText(result, c.n), c.expected);
        EXPECT_EQ(count, result.m_vectorCount);
    }
}

TEST(PerpendicularCategoryTest, MultiplicitiesPlayNoPartAndResultsAreAppended) {
    Quiver q;
    ASSERT_TRUE(BuildQuiver(q, 3, "1>2,2>3"));
    Decomposition once;
    once.Reset(3);
    q.PerpendicularCategory(Side::Right, List(3, {Vec({1, 1, 0})}, 1), once);
    Decomposition held = List(3, {Vec({7, 7, 7}), Vec({8, 8, 8})}, 2);
    EXPECT_EQ(q.PerpendicularCategory(Side::Right, List(3, {Vec({1, 1, 0})}, 5), held), 2);
    EXPECT_EQ(VectorsText(held, 3), "(7,7,7) (8,8,8) " + VectorsText(once, 3));
    EXPECT_EQ(held.m_multiplicities[0], 2);
}

// For random prehomogeneous dimension vectors the simple objects must be what the category
// promises: perpendicular to every summand on their side, real Schur roots with non-positive
// forms between each other, n - (number of summands) of them, and sinks first.
TEST(PerpendicularCategoryTest, SimpleObjectsArePerpendicularToTheSummands) {
    std::mt19937 random(7);
    int checked = 0;
    for (int round = 0; round < 400; ++round) {
        Quiver q;
        AddRandomQuiver(random, 2, 6, q);
        const int n = q.m_vertexCount;
        Decomposition generic;
        ASSERT_TRUE(DecomposeRandomVector(random, 4, q, generic).Done());
        bool prehomogeneous = generic.m_vectorCount < n;
        for (int t = 0; t < generic.m_vectorCount; ++t) {
            prehomogeneous =
                prehomogeneous && q.EulerForm(generic.m_vectors[t], generic.m_vectors[t]) > 0;
        }
        if (!prehomogeneous) {
            continue;
        }
        ++checked;
        for (const Side side : {Side::Right, Side::Left}) {
            SCOPED_TRACE("round " + std::to_string(round) +
                         (side == Side::Right ? " right" : " left"));
            Decomposition simple;
            simple.Reset(n);
            ASSERT_EQ(q.PerpendicularCategory(side, generic, simple), n - generic.m_vectorCount);
            for (int k = 0; k < simple.m_vectorCount; ++k) {
                const DimensionVector& s = simple.m_vectors[k];
                EXPECT_EQ(q.EulerForm(s, s), 1);
                for (int t = 0; t < generic.m_vectorCount; ++t) {
                    const DimensionVector& b = generic.m_vectors[t];
                    EXPECT_EQ(side == Side::Right ? q.EulerForm(b, s) : q.EulerForm(s, b), 0);
                }
                for (int j = 0; j < simple.m_vectorCount; ++j) {
                    if (j != k) {
                        EXPECT_LE(q.EulerForm(s, simple.m_vectors[j]), 0);
                    }
                    if (j > k) {
                        EXPECT_EQ(q.EulerForm(s, simple.m_vectors[j]), 0);  // sinks first
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(PerpendicularCategoryTest, InputsTheMethodCannotHandleEndCleanly) {
    // Imaginary (2,2) on three arrows: the two collected objects have forms against each other in
    // both directions, so neither can settle.
    {
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, 2, "1>2,1>2,1>2"));
        Decomposition record = List(2, {Vec({5, 5})});
        record.m_target = Vec({2, 2});
        EXPECT_EQ(q.PerpendicularOfVector(Side::Right, record), Outcome::NoResult);
        EXPECT_EQ(VectorsText(record, 2), "(5,5)");
    }
    // A vector of a 23-vertex quiver whose generic decompositions give more than 31 distinct
    // injective objects.
    {
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, 23,
                                "2>1,10>1,11>2,14>2,5>3,21>3,5>4,10>4,14>4,19>5,14>6,9>8,16>8,22>8,"
                                "16>9,17>9,22>9,12>10,19>10,15>11,18>12,21>12,16>13,15>14,19>17,"
                                "21>18,23>18"));
        Decomposition record;
        record.Reset(23);
        record.m_target =
            Vec({1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0});
        EXPECT_EQ(q.PerpendicularOfVector(Side::Left, record), Outcome::NoResult);
        EXPECT_EQ(record.m_vectorCount, 0);
    }
    // A derived store with an oriented cycle has infinitely many paths.
    {
        Quiver q;
        q.m_vertexCount = 3;
        q.AddArrow(0, 1);
        q.AddArrow(1, 2);
        q.AddArrow(2, 0);
        Decomposition record;
        record.Reset(3);
        record.m_target = Vec({1, 0, 0});
        EXPECT_EQ(q.PerpendicularOfVector(Side::Right, record), Outcome::NoVertexOrder);
        EXPECT_EQ(record.m_vectorCount, 0);
    }
}

// Path counts beyond 64 bits on the way do not cost the answer, and a result record that cannot
// take the objects is left as it was.
TEST(PerpendicularCategoryTest, NumbersBeyondMachineIntegersOnTheWay) {
    // Three arrows at each step of a 30-vertex path: 3^29 paths from the first vertex.
    Quiver path;
    for (int i = 0; i < kMaxVertices; ++i) {
        path.AddVertex();
    }
    for (int i = 0; i + 1 < kMaxVertices; ++i) {
        AddArrows(path, i + 1, i + 2, 3);
    }
    Decomposition record;
    record.Reset(kMaxVertices);
    record.m_target[0] = 1;
    // A real Schur root: both categories have one simple object fewer than the quiver has vertices.
    EXPECT_EQ(path.PerpendicularOfVector(Side::Right, record), 29);
    EXPECT_EQ(path.PerpendicularOfVector(Side::Left, record), 29);
    // 29 objects do not fit behind the 9 that the record holds already.
    Decomposition result = List(kMaxVertices, std::vector<DimensionVector>(9, Vec({9})));
    EXPECT_EQ(path.PerpendicularCategory(Side::Right, List(kMaxVertices, {Vec({1})}), result),
              Outcome::NoResult);
    EXPECT_EQ(result.m_vectorCount, 9);
    EXPECT_EQ(result.m_vectors[8][0], 9);
}

}  // namespace
