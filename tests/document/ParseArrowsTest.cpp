#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "document/QuiverFromArrows.h"
#include "engine/Quiver.h"

namespace {

// The one reader of typed arrow lists: TAIL>HEAD pairs of vertices numbered from 1, spaces
// allowed around the numbers, appended in the order written.
TEST(ParseArrows, ReadsPairsNumberedFromOne) {
    struct Case {
        const char* text;
        int vertices;
        ArrowList arrows;
    };
    const Case cases[] = {
        {.text = "1>2,1>2,2>3", .vertices = 3, .arrows = {{1, 2}, {1, 2}, {2, 3}}},
        {.text = " 3 > 1 ,\t2>3 ", .vertices = 3, .arrows = {{3, 1}, {2, 3}}},
        {.text = "30>1", .vertices = 30, .arrows = {{30, 1}}},
        {.text = "007>1", .vertices = 30, .arrows = {{7, 1}}},
        {.text = "1>1", .vertices = 1, .arrows = {{1, 1}}},  // a loop is the store's to refuse
        {.text = "1>2*3, 2>3", .vertices = 3, .arrows = {{1, 2}, {1, 2}, {1, 2}, {2, 3}}},
        {.text = "2 > 1 * 2,1>2*1", .vertices = 2, .arrows = {{2, 1}, {2, 1}, {1, 2}}},
        {.text = "1>2*0,2>1", .vertices = 2, .arrows = {{2, 1}}},
        {.text = "1>2*002", .vertices = 2, .arrows = {{1, 2}, {1, 2}}},
        {.text = "", .vertices = 2, .arrows = {}},
        {.text = " \t", .vertices = 2, .arrows = {}},
    };
    for (const Case& c : cases) {
        ArrowList arrows = {{5, 6}};  // appended to, never replaced
        std::string error;
        ASSERT_TRUE(ParseArrows(c.text, c.vertices, arrows, error)) << c.text << ": " << error;
        ArrowList expected = {{5, 6}};
        expected.insert(expected.end(), c.arrows.begin(), c.arrows.end());
        EXPECT_EQ(arrows, expected) << c.text;
        EXPECT_EQ(error, "") << c.text;
    }
}

const std::string kNotAnArrow = "is not an arrow of the form TAIL>HEAD or TAIL>HEAD*COUNT";

// The first part that is no arrow is quoted as the user wrote it (trimmed).
TEST(ParseArrows, NamesTheFirstPartThatIsNoArrow) {
    struct Case {
        const char* text;
        int vertices;
        std::string error;
    };
    const Case cases[] = {
        {.text = "1>2, 1-2 ,3", .vertices = 2, .error = "\"1-2\" " + kNotAnArrow},
        {.text = "1>2,", .vertices = 2, .error = "\"\" " + kNotAnArrow},
        {.text = "1>2>3", .vertices = 3, .error = "\"1>2>3\" " + kNotAnArrow},
        {.text = "-1>2", .vertices = 2, .error = "\"-1>2\" " + kNotAnArrow},
        {.text = "1>2x", .vertices = 2, .error = "\"1>2x\" " + kNotAnArrow},
        // A long run of digits is a number too, far outside the vertices.
        {.text = "1>1234567890123456789",
         .vertices = 2,
         .error = "\"1>1234567890123456789\" names a vertex outside 1 to 2"},
        {.text = "99999999999999999999999999>1",
         .vertices = 2,
         .error = "\"99999999999999999999999999>1\" names a vertex outside 1 to 2"},
        {.text = "1>2*", .vertices = 2, .error = "\"1>2*\" " + kNotAnArrow},
        {.text = "1>2*-1", .vertices = 2, .error = "\"1>2*-1\" " + kNotAnArrow},
        {.text = "1>2*3*4", .vertices = 2, .error = "\"1>2*3*4\" " + kNotAnArrow},
        {.text = "1*3>2", .vertices = 2, .error = "\"1*3>2\" " + kNotAnArrow},
        {.text = "1>2 3", .vertices = 3, .error = "\"1>2 3\" " + kNotAnArrow},
        {.text = "1>3*2", .vertices = 2, .error = "\"1>3*2\" names a vertex outside 1 to 2"},
        {.text = "0>1", .vertices = 2, .error = "\"0>1\" names a vertex outside 1 to 2"},
        {.text = "1>2,1>3", .vertices = 2, .error = "\"1>3\" names a vertex outside 1 to 2"},
    };
    for (const Case& c : cases) {
        ArrowList arrows;
        std::string error;
        EXPECT_FALSE(ParseArrows(c.text, c.vertices, arrows, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A count beyond the store's limit lists one arrow more than it keeps, and nothing after that
// tail is full: the builder stops at that arrow, so a huge count costs nothing.
TEST(ParseArrows, ListsNoMoreThanTheBuilderReads) {
    ArrowList arrows;
    std::string error;
    ASSERT_TRUE(ParseArrows("2>3*5, 1>2*999999999999999999999, 2>1*7, 1>3*2", 3, arrows, error));
    ASSERT_EQ(arrows.size(), 5u + 301u);
    EXPECT_EQ(arrows[4], std::make_pair(2LL, 3LL));
    EXPECT_EQ(arrows.back(), std::make_pair(1LL, 2LL));
    // Parts after the full tail are still checked.
    EXPECT_FALSE(ParseArrows("1>2*400, 1>x", 3, arrows, error));
    EXPECT_EQ(error, "\"1>x\" " + kNotAnArrow);
}

}  // namespace

namespace {

std::vector<int> OrderOf(const Quiver& q) {
    std::vector<int> order;
    for (const IndexNode* node = q.m_vertexList.get(); node; node = node->m_next.get()) {
        order.push_back(node->m_index);
    }
    return order;
}

// The builder fills the rows itself and finds the vertex order once at the end: the store must
// end as adding the arrows one at a time through the store's own AddArrow leaves it, refused at
// the same arrow, on random lists mostly along one order (so that few close cycles, and the
// order is rebuilt now and then), with parallel arrows, loops and full rows.
TEST(ArrowAdder, EndsAsTheStoreAddingArrowByArrowDoes) {
    std::mt19937 random(61);
    for (int round = 0; round < 4000; ++round) {
        const int n = 1 + static_cast<int>(random() % (round % 10 == 0 ? 30 : 8));
        std::vector<int> rank(n);
        std::iota(rank.begin(), rank.end(), 0);
        std::shuffle(rank.begin(), rank.end(), random);
        const bool full = round % 50 == 0;  // rows past their limit
        const int arrows = static_cast<int>(random() % (full ? 700 : 4 * n * n + 1));
        Quiver reference, built;
        for (int v = 0; v < n; ++v) {
            reference.AddVertex();
            built.AddVertex();
        }
        ArrowAdder adder(built, n);
        bool refused = false;
        for (int k = 0; k < arrows && !refused; ++k) {
            int tail = static_cast<int>(random() % n), head = static_cast<int>(random() % n);
            if (full) {
                tail = 0;
                head = n - 1;
            } else if (random() % 8 != 0 && rank[tail] < rank[head]) {
                std::swap(tail, head);
            }
            const bool taken =
                reference.ArrowCount(tail) < kMaxArrowsPerVertex && reference.AddArrow(tail, head);
            std::string error;
            const bool added = adder.Add(tail + 1, head + 1, error);
            ASSERT_EQ(added, taken) << round << " " << k << " " << error;
            refused = !taken;
        }
        adder.Finish();
        ASSERT_EQ(OrderOf(built), OrderOf(reference)) << round;
        for (int v = 0; v < n; ++v) {
            ASSERT_TRUE(std::ranges::equal(built.Heads(v), reference.Heads(v)))
                << round << " " << v;
        }
    }
}

}  // namespace
