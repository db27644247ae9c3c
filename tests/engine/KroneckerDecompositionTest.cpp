#include <gtest/gtest.h>

#include "engine/KroneckerDecomposition.h"

namespace {

struct Case {
    std::int64_t x, y, a;
    std::int64_t x1, y1, m1, x2, y2, m2;  // m2 = 0: only the first summand counts
};

TEST(KroneckerDecomposition, EveryCase) {
    const Case cases[] = {
        // imaginary: the vector stays whole
        {1, 1, 3, 1, 1, 1, 0, 0, 0},
        {1, 2, 3, 1, 2, 1, 0, 0, 0},
        {2, 1, 3, 2, 1, 1, 0, 0, 0},
        // lower branch
        {1, 3, 3, 1, 3, 1, 0, 0, 0},
        {2, 7, 3, 1, 3, 2, 0, 1, 1},
        {3, 8, 3, 3, 8, 1, 0, 0, 0},
        {1, 3, 2, 1, 2, 1, 0, 1, 1},
        // upper branch
        {7, 2, 3, 1, 0, 1, 3, 1, 2},
        {3, 1, 3, 3, 1, 1, 0, 0, 0},
        {3, 1, 2, 1, 0, 1, 2, 1, 1},
        {4, 0, 3, 1, 0, 4, 0, 0, 0},
        // small a
        {4, 4, 2, 1, 1, 4, 0, 0, 0},
        {3, 1, 1, 1, 0, 2, 1, 1, 1},
        {1, 3, 1, 1, 1, 1, 0, 1, 2},
        {5, 5, 1, 1, 1, 5, 0, 0, 0},
        {2, 3, 0, 1, 0, 2, 0, 1, 3},
        {0, 5, 3, 0, 1, 5, 0, 0, 0},
        {0, 5, 0, 0, 1, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        KroneckerSummands r;
        ASSERT_TRUE(KroneckerDecomposition(c.x, c.y, c.a, r)) << c.x << "," << c.y << " a=" << c.a;
        const std::string name =
            std::to_string(c.x) + "," + std::to_string(c.y) + " a=" + std::to_string(c.a);
        EXPECT_EQ(r.x1, c.x1) << name;
        EXPECT_EQ(r.y1, c.y1) << name;
        EXPECT_EQ(r.m1, c.m1) << name;
        EXPECT_EQ(r.m2, c.m2) << name;
        if (c.m2 != 0) {
            EXPECT_EQ(r.x2, c.x2) << name;
            EXPECT_EQ(r.y2, c.y2) << name;
        }
    }
}

// Whatever the case, the summands add up and the first is orthogonal to the second.
TEST(KroneckerDecomposition, SummandsAddUpForLargeInputs) {
    const std::int64_t values[] = {0, 1, 2, 5, 13, 34, 999, 1234567, 9999999};
    for (const std::int64_t a : {2, 3, 4, 7, 300, 9000}) {
        for (const std::int64_t x : values) {
            for (const std::int64_t y : values) {
                KroneckerSummands r;
                ASSERT_TRUE(KroneckerDecomposition(x, y, a, r));
                EXPECT_GE(r.m1, 0);
                EXPECT_GE(r.m2, 0);
                EXPECT_EQ(r.m1 * r.x1 + r.m2 * r.x2, x) << x << "," << y << " a=" << a;
                EXPECT_EQ(r.m1 * r.y1 + r.m2 * r.y2, y) << x << "," << y << " a=" << a;
                if (r.m2 != 0) {
                    EXPECT_EQ(r.x1 * r.x2 + r.y1 * r.y2 - a * r.x1 * r.y2, 0);
                }
            }
        }
    }
}

TEST(KroneckerDecomposition, RefusedInputsWriteNothing) {
    struct Input {
        std::int64_t x, y, a;
    };
    const Input refused[] = {{1, 1, -1}, {-1, 5, 3}, {3, -2, 3}};
    for (const Input& c : refused) {
        KroneckerSummands r{-1, -1, -1, -1, -1, -1};
        EXPECT_FALSE(KroneckerDecomposition(c.x, c.y, c.a, r));
        EXPECT_EQ(r.x1, -1);
        EXPECT_EQ(r.m2, -1);
    }
}

}  // namespace
