#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/Quiver.h"
#include "support/QuiverBuilder.h"

// Perpendicular categories whose path counts, derived quivers or intermediate vectors outgrow 32
// bits and the slot rows, while the simple objects themselves are small.

namespace {

// The generic decomposition of d and the simple objects of its right or left perpendicular
// category, as the command computes them.
struct Category {
    Decomposition summands;
    Decomposition objects;
    CountOrOutcome outcome = 0;
};

Category PerpendicularOf(Quiver& q, Side side, const DimensionVector& d) {
    Category c;
    c.summands.Reset(q.m_vertexCount);
    c.summands.m_target = d;
    EXPECT_GT(q.GenericDecomposition(c.summands).count, 0);
    c.objects.Reset(q.m_vertexCount);
    c.outcome = q.PerpendicularCategory(side, c.summands, c.objects);
    return c;
}

// What makes the objects the simple objects of the category: as many as the vertices the
// summands leave, each with form 0 against every summand on its side, each a real Schur root
// (Tits form 1, generic decomposition itself).
void ExpectSimpleObjects(Quiver& q, Side side, const Category& c) {
    const int n = q.m_vertexCount;
    ASSERT_EQ(c.outcome, n - c.summands.m_vectorCount);
    ASSERT_EQ(c.objects.m_vectorCount, c.outcome);
    for (int k = 0; k < c.objects.m_vectorCount; ++k) {
        const DimensionVector& x = c.objects.m_vectors[k];
        const std::string name = "object " + std::to_string(k + 1);
        for (int s = 0; s < c.summands.m_vectorCount; ++s) {
            const DimensionVector& e = c.summands.m_vectors[s];
            EXPECT_EQ(side == Side::Right ? q.EulerForm(e, x) : q.EulerForm(x, e), 0) << name;
        }
        EXPECT_EQ(q.EulerForm(x, x), 1) << name;
        Decomposition itself;
        itself.Reset(n);
        itself.m_target = x;
        EXPECT_EQ(q.GenericDecomposition(itself), 1) << name;
        EXPECT_EQ(itself.m_vectors[0], x) << name;
        EXPECT_EQ(itself.m_multiplicities[0], 1) << name;
    }
}

struct KroneckerCase {
    int m;
    Side side;
    DimensionVector d;
    const char* expected;
};

// On m arrows 1->2: left of (1, m) is (m, m^2-1), right of (m, 1) is (m^2-1, m); beyond 215
// arrows the way there passes numbers above 2^31.
TEST(LargeNumbersTest, KroneckerPerpendicularCategories) {
    const KroneckerCase cases[] = {
        {3, Side::Left, Vec({1, 3}), "(3,8)"},
        {3, Side::Right, Vec({3, 1}), "(8,3)"},
        {216, Side::Left, Vec({1, 216}), "(216,46655)"},
        {216, Side::Right, Vec({216, 1}), "(46655,216)"},
        {216, Side::Right, Vec({1, 216}), "(0,1)"},
        {216, Side::Left, Vec({216, 1}), "(1,0)"},
        {300, Side::Left, Vec({1, 300}), "(300,89999)"},
        {300, Side::Right, Vec({300, 1}), "(89999,300)"},
    };
    for (const KroneckerCase& c : cases) {
        Quiver q;
        q.AddVertex();
        q.AddVertex();
        AddArrows(q, 1, 2, c.m);
        const Category category = PerpendicularOf(q, c.side, c.d);
        EXPECT_EQ(category.outcome, 1) << c.m;
        EXPECT_EQ(VectorsText(category.objects, 2), c.expected)
            << "m=" << c.m << (c.side == Side::Right ? " right" : " left");
    }
}

// A 30-vertex path with `fold` parallel arrows at each step and d = (1,0,...,0): the path
// counts reach fold^29.
class FoldedPathTest : public ::testing::TestWithParam<int> {};

TEST_P(FoldedPathTest, BothSidesHaveTwentyNineSimpleObjects) {
    Quiver path;
    for (int i = 0; i < kMaxVertices; ++i) {
        path.AddVertex();
    }
    for (int i = 0; i + 1 < kMaxVertices; ++i) {
        AddArrows(path, i + 1, i + 2, GetParam());
    }
    DimensionVector d{};
    d[0] = 1;
    for (const Side side : {Side::Right, Side::Left}) {
        SCOPED_TRACE(side == Side::Right ? "right" : "left");
        const Category category = PerpendicularOf(path, side, d);
        ExpectSimpleObjects(path, side, category);
    }
    // One of the right side's objects joins the first two vertices.
    DimensionVector joined{};
    joined[0] = GetParam();
    joined[1] = 1;
    const Category right = PerpendicularOf(path, Side::Right, d);
    bool found = false;
    for (int k = 0; k < right.objects.m_vectorCount; ++k) {
        found = found || right.objects.m_vectors[k] == joined;
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Arrows, FoldedPathTest, ::testing::Values(3, 40),
                         [](const auto& info) { return std::to_string(info.param) + "Fold"; });

// Left of (0,2,1) with 200 arrows 2->1 and 200 arrows 3->1: the two simple objects of the first
// step need 400 arrows between them in the derived quiver, more than a row holds.
TEST(LargeNumbersTest, DerivedQuiverBeyondTheRowLength) {
    Quiver wide;
    ASSERT_TRUE(BuildQuiver(wide, 3, "3>2"));
    AddArrows(wide, 2, 1, 200);
    AddArrows(wide, 3, 1, 200);
    for (const Side side : {Side::Right, Side::Left}) {
        SCOPED_TRACE(side == Side::Right ? "right" : "left");
        const Category category = PerpendicularOf(wide, side, Vec({0, 2, 1}));
        EXPECT_EQ(category.summands.m_vectorCount, 2);
        ExpectSimpleObjects(wide, side, category);
    }
}

}  // namespace
