#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/Decomposition.h"
#include "engine/ExactPerpendicular.h"
#include "engine/Quiver.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"

// Perpendicular categories whose simple objects themselves outgrow 32 bits, on quivers within
// the limits (few vertices, up to 300 arrows out of a vertex, seven-digit dimension vectors).

namespace {

using Matrix = std::vector<std::vector<int>>;  // [i][j]: arrows from vertex i+1 to vertex j+1

void BuildFromMatrix(Quiver& q, const Matrix& counts) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        q.AddVertex();
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        for (std::size_t j = 0; j < counts[i].size(); ++j) {
            AddArrows(q, static_cast<int>(i + 1), static_cast<int>(j + 1), counts[i][j]);
        }
    }
}

struct BigCase {
    const char* name;
    Matrix arrows;
    std::vector<int> dim;
    Side side;
    int summands;          // in the generic decomposition of dim
    const char* expected;  // the simple objects in their order
};

void PrintTo(const BigCase& c, std::ostream* out) {
    *out << c.name;
}

// Found by a random search over real roots of small quivers with many arrows.
const BigCase kBigCases[] = {
    {.name = "LeftOfOneRealRoot",
     .arrows = {{0, 3, 297, 0, 0}, {0, 0, 90, 1, 209}, {0, 0, 0, 241, 1}, {0, 0, 0, 0, 9}, {}},
     .dim = {0, 1, 5227531, 21691, 5422959},
     .side = Side::Left,
     .summands = 1,
     .expected = "(1,3,567,136650,1231044) (0,209,18811,4533669,40865512) "
                 "(0,21691,1952190,470499480,4240980929) (0,0,1,0,1)"},
    // The second summand's coordinates are taken in objects beyond 32 bits.
    {.name = "LeftOfTwoSummands",
     .arrows = {{0, 3, 297, 0, 0}, {0, 0, 90, 1, 209}, {0, 0, 0, 241, 1}, {0, 0, 0, 0, 9}, {}},
     .dim = {0, 1, 5227532, 21691, 5422960},
     .side = Side::Left,
     .summands = 2,
     .expected = "(1,3,567,136650,1231044) (0,209,18811,4533669,40865512) "
                 "(0,21691,1952190,470499480,4240980929)"},
    {.name = "LeftOfAPath",
     .arrows = {{0, 300, 0, 0}, {0, 0, 96, 0}, {0, 0, 0, 85}, {}},
     .dim = {300, 89999, 8639904, 0},
     .side = Side::Left,
     .summands = 1,
     .expected = "(0,0,0,1) (0,96,9215,0) (89999,26999400,2591942400,0)"},
    {.name = "RightOfOneRealRoot",
     .arrows = {{0, 179, 121, 0}, {0, 0, 121, 169}, {0, 0, 0, 268}, {}},
     .dim = {0, 8735875, 71823, 268},
     .side = Side::Right,
     .summands = 1,
     .expected = "(0,2341181903,19248296,71823) (0,5523533,45413,169) (1,0,0,0)"},
};

class BigSimpleObjectsTest : public ::testing::TestWithParam<BigCase> {};

// The answer is the category's: n - r objects, each with form 0 against every summand on its
// side (<E, X> = 0 on the right, <X, E> = 0 on the left), each a real root, sinks first; and at
// least one entry beyond 32 bits, where the 32-bit calculation keeps its refusal.
TEST_P(BigSimpleObjectsTest, ObjectsAreExactAndPerpendicular) {
    const BigCase& c = GetParam();
    Quiver q;
    BuildFromMatrix(q, c.arrows);
    const int n = q.m_vertexCount;
    Decomposition summands;
    summands.Reset(n);
    for (int i = 0; i < n; ++i) {
        summands.m_target[i] = c.dim[i];
    }
    ASSERT_EQ(q.GenericDecomposition(summands), c.summands);

    std::vector<ExactVector> objects;
    const CountOrOutcome found = ExactPerpendicularCategory(q, c.side, summands, objects);
    EXPECT_EQ(VectorsText(objects, n), c.expected);
    ASSERT_EQ(found, n - c.summands);
    ASSERT_EQ(static_cast<int>(objects.size()), found.count);

    const ArrowCounts<ExactInteger> form = ArrowCounts<ExactInteger>::Of(q);
    const ExactInteger beyond32Bits = ExactInteger(INT32_MAX) + 1;
    bool large = false;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const ExactVector& x = objects[k];
        const std::string name = "object " + std::to_string(k + 1);
        for (int s = 0; s < summands.m_vectorCount; ++s) {
            const ExactVector e = ExactOf(summands.m_vectors[s]);
            EXPECT_EQ(c.side == Side::Right ? form.Form(e, x) : form.Form(x, e), 0) << name;
        }
        EXPECT_EQ(form.Form(x, x), 1) << name;
        for (std::size_t j = k + 1; j < objects.size(); ++j) {
            EXPECT_EQ(form.Form(x, objects[j]), 0) << name << " before " << j + 1;
        }
        for (int v = 0; v < n; ++v) {
            EXPECT_GE(x[v], 0) << name;
            large = large || x[v] >= beyond32Bits;
        }
    }
    EXPECT_TRUE(large);

    Decomposition small;
    small.Reset(n);
    EXPECT_EQ(q.PerpendicularCategory(c.side, summands, small), Outcome::OutOfRange);
    EXPECT_EQ(small.m_vectorCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Found, BigSimpleObjectsTest, ::testing::ValuesIn(kBigCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Wherever the 32-bit calculation answers, the exact one gives the same objects in the same
// order, and the same refusals.
TEST(ExactPerpendicularTest, AgreesWithThe32BitCalculation) {
    std::mt19937 random(11);
    int answered = 0;
    for (int round = 0; round < 300; ++round) {
        Quiver q;
        AddRandomQuiver(random, 2, 6, q);
        const int n = q.m_vertexCount;
        Decomposition generic;
        ASSERT_TRUE(DecomposeRandomVector(random, 4, q, generic).Done());
        for (const Side side : {Side::Right, Side::Left}) {
            SCOPED_TRACE("round " + std::to_string(round) +
                         (side == Side::Right ? " right" : " left"));
            Decomposition small;
            small.Reset(n);
            const CountOrOutcome smallOutcome = q.PerpendicularCategory(side, generic, small);
            std::vector<ExactVector> exact;
            const CountOrOutcome exactOutcome = ExactPerpendicularCategory(q, side, generic, exact);
            EXPECT_EQ(exactOutcome, smallOutcome);
            std::vector<ExactVector> expected;
            for (int k = 0; k < small.m_vectorCount; ++k) {
                expected.push_back(ExactOf(small.m_vectors[k]));
            }
            EXPECT_EQ(VectorsText(exact, n), VectorsText(expected, n));
            answered += smallOutcome.Done() ? 1 : 0;
        }
    }
    EXPECT_GT(answered, 200);
}

}  // namespace
