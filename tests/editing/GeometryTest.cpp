/*
 * Pins down the pixel rules of the quiver editor: which vertex or arrow a point hits, where a new
 * vertex may be placed, and how deleting a vertex renumbers the rest. Most tests build a quiver
 * with EditingSession::Build and then call the document directly, without mouse events. Where an
 * operation is refused, State() taken before and after must be equal, so even a partial change
 * shows up. Document calls number vertices from 0, while arrow texts number them from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EditingSession.h"

namespace {

TEST(SegmentDistance, MeasuresToTheSegmentOrItsNearerEnd) {
    struct At {
        double x, y;
    };
    struct Case {
        const char* name;
        At p, a, b;  // the point p, and the segment from a to b
        double distance;
    };
    // Beyond an end the distance is taken to that end: (105,3) lies 5 and 3 from (100,0), so
    // sqrt(34). For the slanted segment the nearest point to (0,10) is (5,5), which gives
    // sqrt(50).
    const Case cases[] = {
        {.name = "beside the middle", .p = {50, 5}, .a = {0, 0}, .b = {100, 0}, .distance = 5.0},
        {.name = "beside the middle, farther",
         .p = {50, 6},
         .a = {0, 0},
         .b = {100, 0},
         .distance = 6.0},
        {.name = "past the head",
         .p = {105, 3},
         .a = {0, 0},
         .b = {100, 0},
         .distance = std::sqrt(34.0)},
        {.name = "past the head at 5", .p = {103, 4}, .a = {0, 0}, .b = {100, 0}, .distance = 5.0},
        {.name = "before the tail", .p = {-3, -4}, .a = {0, 0}, .b = {100, 0}, .distance = 5.0},
        {.name = "level with the tail", .p = {0, 7}, .a = {0, 0}, .b = {100, 0}, .distance = 7.0},
        {.name = "level with the head", .p = {100, 7}, .a = {0, 0}, .b = {100, 0}, .distance = 7.0},
        {.name = "slanted segment",
         .p = {0, 10},
         .a = {0, 0},
         .b = {10, 10},
         .distance = std::sqrt(50.0)},
        {.name = "segment is a point",
         .p = {13, 14},
         .a = {10, 10},
         .b = {10, 10},
         .distance = 5.0},
        // Squared length 0.08: measured to A even though B is nearer.
        {.name = "segment shorter than the point limit",
         .p = {3.2, 4.2},
         .a = {0, 0},
         .b = {0.2, 0.2},
         .distance = std::hypot(3.2, 4.2)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SegmentDistance(c.p.x, c.p.y, c.a.x, c.a.y, c.b.x, c.b.y), c.distance, 1e-12)
            << c.name;
    }
}

TEST(HitVertex, RadiusGrowsWithTheDigitsOfTheEntry) {
    struct Case {
        int entry;
        int x, y;
        bool hit;
    };
    // The radius is 10 pixels per digit, 0 counting as one digit, and the distance must be
    // strictly smaller. Entry 5 is hit from (105,108), at sqrt(89), but not from (106,108), at
    // exactly 10. Entry 12 reaches below 20, and seven digits below 70.
    const Case cases[] = {
        {5, 109, 100, true},       {5, 110, 100, false},       {5, 106, 108, false},
        {5, 105, 108, true},       {0, 91, 100, true},         {0, 100, 90, false},
        {12, 110, 100, true},      {12, 119, 100, true},       {12, 120, 100, false},
        {9999999, 169, 100, true}, {9999999, 170, 100, false},
    };
    for (const Case& c : cases) {
        EditingSession s;
        s.Build({{100, 100}});
        s.doc.SetDimension(0, c.entry);
        // No vertex here has number 77, so a write on a miss would be noticed.
        int vertex = 77;
        EXPECT_EQ(s.doc.HitVertex(c.x, c.y, vertex), c.hit)
            << "entry " << c.entry << " at " << c.x << "," << c.y;
        EXPECT_EQ(vertex, c.hit ? 0 : 77) << "the out value is written only on a hit";
    }
}

TEST(HitVertex, LowerNumberedVertexWinsWhereCirclesOverlap) {
    EditingSession s;
    s.Build({{100, 100}, {140, 100}});
    s.doc.SetDimension(0, 1234);  // radius 40 each: the circles overlap between the centres
    s.doc.SetDimension(1, 1234);
    struct Case {
        int x;
        int expected;
    };
    // Number decides, not nearness: 139 is 39 from the first centre and 1 from the second, yet
    // gives 0. At 141 the first centre is 41 away, outside its radius, so vertex 1 is found.
    for (const Case c : {Case{120, 0}, Case{139, 0}, Case{141, 1}, Case{175, 1}}) {
        int vertex = -1;
        EXPECT_TRUE(s.doc.HitVertex(c.x, 100, vertex)) << c.x;
        EXPECT_EQ(vertex, c.expected) << c.x;
    }
}

TEST(HitArrow, WithinFivePixelsOfTheCentreToCentreSegment) {
    EditingSession s;
    s.Build({{0, 0}, {100, 0}}, "1>2");
    struct Case {
        int x, y;
        bool hit;
    };
    // Exactly 5 still hits, unlike the strict limit for vertices: (103,4) and (-3,4) lie 5 from an
    // end, while (105,3) is about 5.8 and (-4,4) about 5.7 away.
    const Case cases[] = {{50, 5, true},  {50, 6, false}, {105, 3, false},
                          {103, 4, true}, {-3, 4, true},  {-4, 4, false}};
    for (const Case& c : cases) {
        int vertex = 77;
        int slot = 77;
        EXPECT_EQ(s.doc.HitArrow(c.x, c.y, vertex, slot), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(vertex, c.hit ? 0 : 77) << c.x << "," << c.y;
        EXPECT_EQ(slot, c.hit ? 0 : 77) << c.x << "," << c.y;
    }
}

TEST(HitArrow, FindsTheLowestTailThenTheLowestSlot) {
    EditingSession s;
    // Arrows 3>4 and 1>2 cross at (50,50); vertex 1 holds 1>3 first, then two parallel 1>2.
    s.Build({{0, 0}, {100, 100}, {100, 0}, {0, 100}}, "3>4,1>3,1>2,1>2");
    int vertex = -1;
    int slot = -1;
    // Arrow 3>4 was added first, but tail 0 is searched before tail 2. Its slot 0, 1>3, runs 50
    // pixels away, so slot 1 is the first of the two parallel arrows.
    ASSERT_TRUE(s.doc.HitArrow(50, 50, vertex, slot));
    EXPECT_EQ(vertex, 0);
    EXPECT_EQ(slot, 1);
    ASSERT_TRUE(s.doc.HitArrow(75, 25, vertex, slot));  // on 2>3 only
    EXPECT_EQ(vertex, 2);
    EXPECT_EQ(slot, 0);
}

TEST(AddVertexAt, KeepsFortyPixelsFromCentresAndArrowMidpoints) {
    struct Case {
        const char* name;
        std::vector<Point> vertices;
        const char* arrows;
        Point at;
        bool added;
    };
    // A distance of 40 is allowed and anything less refused: (124,132) is 24 and 32 off, exactly
    // 40, while (124,131) is about 39.2. Only an arrow's midpoint counts, not its whole length:
    // (150,0) lies on the segment but 50 from the midpoint (100,0). With the midpoint at
    // (-50,100), (-90,100) is 40 away; at (-51,100) it would be 39 and refused.
    const Case cases[] = {
        {"40 from a centre", {{100, 100}}, "", {140, 100}, true},
        {"39 from a centre", {{100, 100}}, "", {139, 100}, false},
        {"40 diagonally", {{100, 100}}, "", {124, 132}, true},
        {"just under 40 diagonally", {{100, 100}}, "", {124, 131}, false},
        {"any close vertex refuses", {{100, 100}, {300, 100}}, "", {290, 130}, false},
        {"39 from a midpoint", {{0, 0}, {101, 0}}, "1>2", {50, 39}, false},
        {"40 from a midpoint", {{0, 0}, {101, 0}}, "1>2", {50, 40}, true},
        // The midpoint is truncated toward zero: (-50,100), not (-51,100).
        {"negative midpoint truncates", {{0, 0}, {-101, 200}}, "1>2", {-90, 100}, true},
        {"on the segment, far from its midpoint", {{0, 0}, {200, 0}}, "1>2", {150, 0}, true},
        {"midpoint of a later arrow", {{0, 0}, {200, 0}, {0, 200}}, "1>2,3>2", {110, 110}, false},
    };
    for (const Case& c : cases) {
        EditingSession s;
        s.Build(c.vertices, c.arrows);
        const std::string before = s.State();
        EXPECT_EQ(s.doc.AddVertexAt(c.at.first, c.at.second), c.added) << c.name;
        if (!c.added) {
            EXPECT_EQ(s.State(), before) << c.name;
        }
    }
}

TEST(AddVertexAt, NewVertexHasEntryZeroAndRaisesTheLowestY) {
    EditingSession s;
    s.Build({{100, -20}});
    EXPECT_EQ(s.doc.m_maxY, 0) << "never below 0";
    s.doc.SetDimension(0, 7);
    // A second Build adds to the same document. The later y of 30 must not lower the maximum of
    // 50, nor may the first vertex lose its entry 7.
    s.Build({{100, 50}, {200, 30}});
    EXPECT_EQ(s.doc.m_maxY, 50);
    EXPECT_EQ(s.State(),
              "vertices (100,-20) (100,50) (200,30) | arrows - | dim (7,0,0) | mode 0 | tail -1 "
              "| selected -1 | calcs 0");
}

TEST(AddVertexAt, RefusesAThirtyFirstVertex) {
    EditingSession s;
    // Six columns at a spacing of 100 keep clear of the 40-pixel rule, so the refusal below is due
    // to the count alone.
    for (int i = 0; i < kMaxVertices; ++i) {
        s.Build({{100 * (i % 6), 100 * (i / 6)}});
    }
    const std::string before = s.State();
    EXPECT_FALSE(s.doc.AddVertexAt(1000, 1000));
    EXPECT_EQ(s.State(), before);
}

TEST(DeleteVertex, ShiftsEveryPerVertexValueWithTheStore) {
    EditingSession s;
    s.Build({{0, 0}, {100, 300}, {200, 100}}, "1>2,1>3,2>3");
    s.doc.SetDimension(0, 4);
    s.doc.SetDimension(1, 5);
    s.doc.SetDimension(2, 6);
    // Removes the middle vertex with its arrows 1>2 and 2>3. The remaining 1>3 becomes 1>2, entry
    // 6 moves down beside 4, and the largest y drops from 300 to 100.
    s.doc.DeleteVertex(1);
    EXPECT_EQ(s.State(),
              "vertices (0,0) (200,100) | arrows 1>2 | dim (4,6) | mode 0 | tail -1 | selected -1 "
              "| calcs 0");
    EXPECT_EQ(s.doc.m_maxY, 100);
}

TEST(DeleteVertex, LastVertexLeavesAnEmptyDocument) {
    EditingSession s;
    s.Build({{10, 80}});
    s.doc.DeleteVertex(0);
    EXPECT_EQ(s.doc.m_maxY, 0);
    EXPECT_EQ(s.State(),
              "vertices - | arrows - | dim () | mode 0 | tail -1 | selected -1 | calcs 0");
}

TEST(DeleteVertex, IgnoresNumbersThatNameNoVertex) {
    // With two vertices, 2 is the first number past the end, and -1 is the value that stands for
    // no vertex.
    for (const int v : {2, 30, -1}) {
        EditingSession s;
        s.Build({{0, 0}, {100, 0}}, "1>2");
        const std::string before = s.State();
        s.doc.DeleteVertex(v);
        EXPECT_EQ(s.State(), before) << v;
    }
}

// A pending arrow start and a selection keep naming the vertex the user chose; when that very
// vertex goes, they are cleared.
TEST(DeleteVertex, RenumbersAPendingArrowStartAndTheSelection) {
    struct Case {
        int held;
        int deleted;
        int expected;
    };
    // A held number above the deleted one drops by one, a lower one stays, and an equal one
    // becomes -1. A held -1 means nothing is held and must stay -1.
    const Case cases[] = {{2, 1, 1}, {2, 0, 1}, {0, 1, 0}, {1, 1, -1}, {2, 2, -1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        EditingSession s;
        s.Build({{0, 0}, {100, 0}, {200, 0}});
        s.doc.m_arrowTail = c.held;
        s.doc.m_selected = c.held;
        s.doc.DeleteVertex(c.deleted);
        EXPECT_EQ(s.doc.m_arrowTail, c.expected) << c.held << " after deleting " << c.deleted;
        EXPECT_EQ(s.doc.m_selected, c.expected) << c.held << " after deleting " << c.deleted;
    }
}

}  // namespace
