#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/EulerMatrix.h"
#include "engine/Quiver.h"
#include "support/QuiverBuilder.h"

// Results the calculations must keep exactly, whatever shortcuts they take: fixed inputs whose
// decompositions merge and reorder many vectors and whose categories go through derived quivers,
// with the lists as they were first computed; and the exact forms and path counts the shortcuts
// rest on, at the edges of their 64-bit arithmetic.

namespace {

// `count` parallel arrows from `tail` to `head`, vertices numbered from 1.
struct Arrows {
    int tail, head, count;
};

void Build(Quiver& q, int n, const std::vector<Arrows>& arrows) {
    for (int i = 0; i < n; ++i) {
        q.AddVertex();
    }
    for (const Arrows& a : arrows) {
        for (int k = 0; k < a.count; ++k) {
            ASSERT_TRUE(q.AddArrow(a.tail - 1, a.head - 1));
        }
    }
}

struct CalculationCase {
    int n;
    std::vector<Arrows> arrows;
    std::vector<int> dims;
    const char* generic;  // nullptr: not checked
    const char* right;    // simple objects of the categories of the generic summands
    const char* left;
    const char* semiSimple;
};

TEST(FixedResults, DecompositionsAndCategories) {
    std::vector<CalculationCase> cases = {
        {.n = 6,
         .arrows = {{4, 1, 1}, {6, 4, 2}, {5, 2, 1}, {5, 6, 2}, {3, 1, 3}, {4, 3, 1}},
         .dims = {0, 0, 1, 394, 394, 5},
         .generic = "(0,0,0,0,1,0)x384 (0,0,0,2,2,1)x3 (0,0,1,4,4,2)x1 (0,0,0,1,0,0)x384",
         .right = "(1,0,3,4,16,8) (0,1,0,0,1,0)",
         .left = "(1,0,0,0,0,0) (0,1,0,0,0,0)",
         .semiSimple = "(0,0,1,0,0,0)x1 (0,0,0,1,0,0)x394 (0,0,0,0,0,1)x5 (0,0,0,0,1,0)x394"},
        {.n = 6,
         .arrows = {{3, 4, 2}, {3, 2, 1}, {4, 2, 3}, {4, 1, 2}, {5, 6, 1}, {4, 5, 1}},
         .dims = {290, 24, 0, 6, 144, 6},
         .generic = "(2,3,0,1,1,1)x6 (1,0,0,0,0,0)x278 (0,1,0,0,0,0)x6 (0,0,0,0,1,0)x138",
         .right = "(0,0,1,0,0,0) (0,0,0,0,1,1)",
         .left = "(2,3,0,1,1,0) (4,7,1,2,2,2)",
         .semiSimple = "(1,0,0,0,0,0)x290 (0,1,0,0,0,0)x24 (0,0,0,1,1,1)x6 (0,0,0,0,1,0)x138"},
        {.n = 6,
         .arrows = {{1, 2, 2}, {5, 2, 5}, {4, 2, 3}, {2, 6, 3}, {5, 6, 3}, {4, 5, 2}},
         .dims = {3, 270, 4, 0, 2, 0},
         .generic = "(0,0,1,0,0,0)x4 (1,2,0,0,0,0)x3 (0,5,0,0,1,0)x2 (0,1,0,0,0,0)x254",
         .right = "(6,3,0,0,18,1) (0,0,0,1,0,0)",
         .left = "(0,0,0,0,0,1) (0,13,0,1,2,0)",
         .semiSimple = "(0,1,0,0,0,0)x270 (1,0,0,0,0,0)x3 (0,0,1,0,0,0)x4 (0,0,0,0,1,0)x2"},
        {.n = 6,
         .arrows = {{2, 6, 1}, {4, 1, 2}, {6, 5, 1}, {1, 5, 3}, {1, 2, 3}},
         .dims = {112, 1, 0, 194, 6, 0},
         .generic = "(1,0,0,2,0,0)x31 (2,0,0,3,0,0)x30 (3,0,0,6,1,0)x6 (3,1,0,6,0,0)x1",
         .right = "(3,1,0,6,0,1) (0,0,1,0,0,0)",
         .left = "(0,0,1,0,0,0) (0,0,0,0,1,1)",
         .semiSimple = "(0,1,0,0,0,0)x1 (0,0,0,0,1,0)x6 (1,0,0,0,0,0)x112 (0,0,0,1,0,0)x194"},
        {.n = 6,
         .arrows = {{4, 5, 2}, {6, 2, 2}, {2, 5, 3}, {2, 4, 2}},
         .dims = {380, 214, 73, 2, 4, 0},
         .generic = "(1,0,0,0,0,0)x380 (0,0,1,0,0,0)x73 (0,1,0,0,0,0)x198 (0,8,0,1,2,0)x2",
         .right = "(0,3,0,0,1,0) (0,0,0,0,0,1)",
         .left = "(0,2,0,4,14,1) (0,0,0,2,3,0)",
         .semiSimple = "(1,0,0,0,0,0)x380 (0,0,1,0,0,0)x73 (0,0,0,1,2,0)x2 (0,1,0,0,0,0)x214"},
    };
    // 29 sources with 300 arrows each into one sink, seven-digit entries: 29 summands and derived
    // quivers with close to 300 arrows out of every vertex.
    CalculationCase sink{.n = 30,
                         .arrows = {},
                         .dims = {},
                         .generic = nullptr,
                         .right =
                             "(300,300,300,300,300,300,300,300,300,300,300,300,300,300,300,300,300,"
                             "300,300,300,300,300,300,300,300,300,300,300,300,1)",
                         .left = "(0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1)",
                         .semiSimple = nullptr};
    for (int i = 0; i < 29; ++i) {
        sink.arrows.push_back({i + 1, 30, 300});
        sink.dims.push_back(1000003 + 271 * i * i);
    }
    sink.dims.push_back(0);
    cases.push_back(sink);

    for (const CalculationCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.dims));
        Quiver q;
        Build(q, c.n, c.arrows);
        Decomposition generic;
        generic.Reset(c.n);
        for (int i = 0; i < c.n; ++i) {
            generic.m_target[i] = c.dims[i];
        }
        ASSERT_GT(q.GenericDecomposition(generic).count, 0);
        if (c.generic) {
            EXPECT_EQ(ListText(generic, c.n), c.generic);
        }
        for (const Side side : {Side::Right, Side::Left}) {
            Decomposition category;
            category.Reset(c.n);
            ASSERT_GT(q.PerpendicularCategory(side, generic, category).count, 0);
            EXPECT_EQ(VectorsText(category, c.n), side == Side::Right ? c.right : c.left);
        }
        if (c.semiSimple) {
            Decomposition semiSimple = generic;
            ASSERT_TRUE(q.GenericSSDecomposition(semiSimple).Done());
            EXPECT_EQ(ListText(semiSimple, c.n), c.semiSimple);
        }
    }
}

constexpr int M = INT32_MAX;  // the largest entry

TEST(FixedResults, FormsWhosePartialSumsLeave64BitsAreStillExact) {
    struct Case {
        int n;
        std::vector<Arrows> arrows;
        DimensionVector a, b;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        // 301*M^2 from vertex 1, then -301*M^2 from vertex 3: <a,b> = -M^2.
        {.n = 3,
         .arrows = {{1, 2, 300}, {3, 2, 300}},
         .a = {M, M, -M},
         .b = {M, -M, M},
         .expected = -std::int64_t{M} * M},
        // Three products of M^2 pass 2^63 before the fourth brings the sum back to 2*M^2.
        {.n = 4,
         .arrows = {},
         .a = {M, M, M, -M},
         .b = {M, M, M, M},
         .expected = 2 * std::int64_t{M} * M},
        // 300 * M^2 is no 64-bit value.
        {.n = 2, .arrows = {{1, 2, 300}}, .a = {M, M}, .b = {M, -M}, .expected = std::nullopt},
    };
    for (const Case& c : cases) {
        Quiver q;
        Build(q, c.n, c.arrows);
        EXPECT_EQ(q.EulerFormExact(c.a, c.b), c.expected);
        EXPECT_EQ(EulerMatrix(q).Value(c.a, c.b), c.expected);
        if (c.expected) {
            EXPECT_EQ(q.EulerForm(c.a, c.b), *c.expected);
            EXPECT_EQ(EulerMatrix(q)(c.a, c.b), *c.expected);
        }
    }
}

TEST(FixedResults, PathCountsOfEveryVertexAtOnce) {
    Quiver q;
    Build(q, 3, {{1, 2, 2}, {2, 3, 1}});
    std::array<DimensionVector, kVectorSize> rows{};
    ASSERT_TRUE(q.AllPaths(Side::Right, rows));
    EXPECT_EQ(std::vector<int>(rows[0].begin(), rows[0].begin() + 3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(std::vector<int>(rows[1].begin(), rows[1].begin() + 3), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(std::vector<int>(rows[2].begin(), rows[2].begin() + 3), (std::vector<int>{0, 0, 1}));
    ASSERT_TRUE(q.AllPaths(Side::Left, rows));
    EXPECT_EQ(std::vector<int>(rows[0].begin(), rows[0].begin() + 3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(std::vector<int>(rows[1].begin(), rows[1].begin() + 3), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(std::vector<int>(rows[2].begin(), rows[2].begin() + 3), (std::vector<int>{2, 1, 1}));

    // 300^4 paths from vertex 1 to vertex 5 do not fit 32 bits, on either side.
    Quiver chain;
    Build(chain, 5, {{1, 2, 300}, {2, 3, 300}, {3, 4, 300}, {4, 5, 300}});
    EXPECT_FALSE(chain.AllPaths(Side::Right, rows));
    EXPECT_FALSE(chain.AllPaths(Side::Left, rows));
}

}  // namespace
