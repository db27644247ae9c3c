/*
 * Checks the text PerpendicularCommand writes for the right and left perpendicular categories of a
 * dimension vector: a verdict, or the list of simple objects. The helpers build arrow lists for
 * quivers with hundreds of parallel arrows, which drive the numbers past 32 bits. Each table case
 * runs once on a fresh document, so its text starts with number 1. The remaining tests cover
 * numbering across calls on one document and the limit on the length of the text.
 */
#include <gtest/gtest.h>

#include "support/DocumentBuilder.h"

namespace {

using Lines = std::vector<std::string>;

// "a>b" `count` times, comma-separated, for quivers with many parallel arrows.
std::string Arrows(const std::string& arrow, int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        // The comma goes before each copy but the first, so the list has no empty part, which
        // ParseArrows would refuse.
        text += (k ? "," : "") + arrow;
    }
    return text;
}

// The arrows of a matrix of arrow counts ([i][j]: arrows from vertex i+1 to vertex j+1).
std::string MatrixArrows(const std::vector<std::vector<int>>& counts) {
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        for (std::size_t j = 0; j < counts[i].size(); ++j) {
            const std::string arrow = std::to_string(i + 1) + ">" + std::to_string(j + 1);
            // A count of 0 must add nothing, or a stray comma would be left; {{0,2},{0,0}} gives
            // "1>2,1>2".
            if (counts[i][j] > 0) {
                text += (text.empty() ? "" : ",") + Arrows(arrow, counts[i][j]);
            }
        }
    }
    return text;
}

// A quiver within the limits whose left category of (0,1,5227531,21691,5422959) has an object
// with an entry beyond 32 bits.
const std::string kBigObjectsQuiver = MatrixArrows(
    {{0, 3, 297, 0, 0}, {0, 0, 90, 1, 209}, {0, 0, 0, 241, 1}, {0, 0, 0, 0, 9}, {0, 0, 0, 0, 0}});

// One run of the command; lines must match in full, including an empty last line where the
// wrapping leaves one.
struct Case {
    const char* name;
    int vertices;
    std::string arrows;
    std::vector<int> dims;
    Side side;
    int lineChars;
    Lines lines;
};

TEST(PerpendicularCommand, WritesVerdictOrSimpleObjects) {
    // Let <a,b> be the sum of a_i*b_i less a_i*b_j for each arrow i>j. Right objects x of d have
    // <d,x>=0, left ones <x,d>=0. For 1>2 and d=(1,1), (0,1) is right and (1,0) is left, both by
    // 1-1=0. With 216 arrows and d=(1,216), x=(216,46655) gives 216+46655*216-216*216*216=0. There
    // are as many objects as vertices less distinct generic summands: (0,2,1)=(0,1,0)+(0,1,1)
    // leaves 3-2=1.
    const Case cases[] = {
        {.name = "one summand per vertex, right",
         .vertices = 1,
         .arrows = "",
         .dims = {2},
         .side = Side::Right,
         .lineChars = 60,
         .lines = {"1: Perpendicular categories of (2) are empty"}},
        {.name = "one summand per vertex, left",
         .vertices = 1,
         .arrows = "",
         .dims = {2},
         .side = Side::Left,
         .lineChars = 60,
         .lines = {"1: Perpendicular categories of (2) are empty"}},
        {.name = "Tits form 0",
         .vertices = 2,
         .arrows = "1>2,1>2",
         .dims = {1, 1},
         .side = Side::Right,
         .lineChars = 60,
         .lines = {"1: Dimension (1,1) is not prehomogeneous"}},
        {.name = "zero vector, no arrows",
         .vertices = 2,
         .arrows = "",
         .dims = {0, 0},
         .side = Side::Right,
         .lineChars = 60,
         .lines = {"1: RPerpCtgry of (0,0)=(1,0),(0,1)"}},
        {.name = "zero vector, sinks first",
         .vertices = 2,
         .arrows = "1>2",
         .dims = {0, 0},
         .side = Side::Left,
         .lineChars = 60,
         .lines = {"1: LPerpCtgry of (0,0)=(0,1),(1,0)"}},
        {.name = "0->1 right",
         .vertices = 2,
         .arrows = "1>2",
         .dims = {1, 1},
         .side = Side::Right,
         .lineChars = 60,
         .lines = {"1: RPerpCtgry of (1,1)=(0,1)"}},
        {.name = "0->1 left",
         .vertices = 2,
         .arrows = "1>2",
         .dims = {1, 1},
         .side = Side::Left,
         .lineChars = 60,
         .lines = {"1: LPerpCtgry of (1,1)=(1,0)"}},
        {.name = "0->1->2 right",
         .vertices = 3,
         .arrows = "1>2,2>3",
         .dims = {1, 1, 0},
         .side = Side::Right,
         .lineChars = 60,
         .lines = {"1: RPerpCtgry of (1,1,0)=(1,1,1),(0,1,0)"}},
        {.name = "0->1->2 left",
         .vertices = 3,
         .arrows = "1>2,2>3",
         .dims = {1, 1, 0},
         .side = Side::Left,
         .lineChars = 60,
         .lines = {"1: LPerpCtgry of (1,1,0)=(1,0,0),(0,0,1)"}},
        // The prefix has 25 characters, so W starts at 12, past the width.
        {.name = "wrapped at 3",
         .vertices = 3,
         .arrows = "",
         .dims = {0, 0, 0},
         .side = Side::Right,
         .lineChars = 3,
         .lines = {"1: RPerpCtgry of (0,0,0)=(", "1,0,0),(0,", "1,0),(0,0,", "1)"}},
        // W starts at 11; the last entry of the first vector passes 12: the line ends with "),"
        // and the next vector opens the next line.
        {.name = "line ends after a vector",
         .vertices = 2,
         .arrows = "",
         .dims = {0, 0},
         .side = Side::Right,
         .lineChars = 12,
         .lines = {"1: RPerpCtgry of (0,0)=(1,0),", "(0,1)"}},
        // When that was the last vector, an empty line ends the text.
        {.name = "empty line after the last vector",
         .vertices = 2,
         .arrows = "1>2",
         .dims = {1, 1},
         .side = Side::Right,
         .lineChars = 12,
         .lines = {"1: RPerpCtgry of (1,1)=(0,1)", ""}},
        {.name = "numbers beyond 32 bits on the way",
         .vertices = 2,
         .arrows = Arrows("1>2", 216),
         .dims = {1, 216},
         .side = Side::Left,
         .lineChars = 60,
         .lines = {"1: LPerpCtgry of (1,216)=(216,46655)"}},
        {.name = "derived quiver with 400 arrows",
         .vertices = 3,
         .arrows = Arrows("2>1", 200) + "," + Arrows("3>1", 200) + ",3>2",
         .dims = {0, 2, 1},
         .side = Side::Left,
         .lineChars = 60,
         .lines = {"1: LPerpCtgry of (0,2,1)=(1,0,0)"}},
        // Entries beyond 32 bits are written like every other: all their digits, each counting
        // toward the width.
        {.name = "simple objects beyond 32 bits",
         .vertices = 5,
         .arrows = kBigObjectsQuiver,
         .dims = {0, 1, 5227531, 21691, 5422959},
         .side = Side::Left,
         .lineChars = 60,
         .lines = {"1: LPerpCtgry of (0,1,5227531,21691,5422959)=(1,3,567,136650,1231044),"
                   "(0,209,18811,4533669,40865512),",
                   "(0,21691,1952190,470499480,4240980929),(0,0,1,0,1)"}},
        {.name = "simple objects beyond 32 bits, one line",
         .vertices = 5,
         .arrows = kBigObjectsQuiver,
         .dims = {0, 1, 5227531, 21691, 5422959},
         .side = Side::Left,
         .lineChars = 1000,
         .lines = {"1: LPerpCtgry of (0,1,5227531,21691,5422959)=(1,3,567,136650,1231044),"
                   "(0,209,18811,4533669,40865512),(0,21691,1952190,470499480,4240980929),"
                   "(0,0,1,0,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CvorlanDoc doc;
        BuildDocument(doc, c.vertices, c.arrows, c.dims);
        // Selected beforehand, so -1 afterwards shows that the command clears the selection, even
        // when it writes only a verdict.
        doc.m_selected = 0;
        // Digits count toward the width, brackets and commas do not. In the five-vertex case at 60
        // the prefix of 45 characters counts 22, the first vector adds 18 and the second 24; that
        // makes 64, so the line ends after the second vector.
        doc.PerpendicularCommand(c.side, c.lineChars);
        EXPECT_EQ(LinesSince(doc, 0), c.lines);
        // A verdict uses up a calculation number just as a list of objects does.
        EXPECT_EQ(doc.m_calcCount, 1);
        EXPECT_EQ(doc.m_selected, -1);
    }
}

TEST(PerpendicularCommand, EachCallIsANewCalculation) {
    CvorlanDoc doc;
    BuildDocument(doc, 2, "1>2", {1, 1});
    // The count is raised before it is written, so from 3 the two calls get 4 and 5.
    doc.m_calcCount = 3;
    doc.PerpendicularCommand(Side::Right);
    // Works on the same arrows and vector, which the first call must have left unchanged.
    doc.PerpendicularCommand(Side::Left);
    EXPECT_EQ(LinesSince(doc, 0),
              (Lines{"4: RPerpCtgry of (1,1)=(0,1)", "5: LPerpCtgry of (1,1)=(1,0)"}));
}

TEST(PerpendicularCommand, TextIsCutAtTenLines) {
    CvorlanDoc doc;
    // Thirty vertices at width 5 give far more text than ten lines hold, so a count of exactly 10
    // shows the cut.
    BuildDocument(doc, kMaxVertices, "", {});
    doc.PerpendicularCommand(Side::Right, 5);
    EXPECT_EQ(doc.m_lineCount, 10);
}

}  // namespace
