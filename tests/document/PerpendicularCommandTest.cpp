#include <gtest/gtest.h>

#include "support/DocumentBuilder.h"

namespace {

using Lines = std::vector<std::string>;

// "a>b" `count` times, comma-separated, for quivers with many parallel arrows.
std::string Arrows(const std::string& arrow, int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        text += (k ? "," : "") + arrow;
    }
    return text;
}

struct Case {
    const char* name;
    int vertices;
    std::string arrows;
    std::vector<int> dims;
    bool right;
    int lineChars;
    Lines lines;
};

TEST(PerpendicularCommand, WritesVerdictOrSimpleObjects) {
    const Case cases[] = {
        {"one summand per vertex, right",
         1,
         "",
         {2},
         true,
         60,
         {"1: Perpendicular categories of (2) are empty"}},
        {"one summand per vertex, left",
         1,
         "",
         {2},
         false,
         60,
         {"1: Perpendicular categories of (2) are empty"}},
        {"Tits form 0",
         2,
         "0>1,0>1",
         {1, 1},
         true,
         60,
         {"1: Dimension (1,1) is not prehomogeneous"}},
        {"zero vector, no arrows", 2, "", {0, 0}, true, 60, {"1: RPerpCtgry of (0,0)=(1,0),(0,1)"}},
        {"zero vector, sinks first",
         2,
         "0>1",
         {0, 0},
         false,
         60,
         {"1: LPerpCtgry of (0,0)=(0,1),(1,0)"}},
        {"0->1 right", 2, "0>1", {1, 1}, true, 60, {"1: RPerpCtgry of (1,1)=(0,1)"}},
        {"0->1 left", 2, "0>1", {1, 1}, false, 60, {"1: LPerpCtgry of (1,1)=(1,0)"}},
        {"0->1->2 right",
         3,
         "0>1,1>2",
         {1, 1, 0},
         true,
         60,
         {"1: RPerpCtgry of (1,1,0)=(1,1,1),(0,1,0)"}},
        {"0->1->2 left",
         3,
         "0>1,1>2",
         {1, 1, 0},
         false,
         60,
         {"1: LPerpCtgry of (1,1,0)=(1,0,0),(0,0,1)"}},
        // The prefix has 25 characters, so W starts at 12, past the width.
        {"wrapped at 3",
         3,
         "",
         {0, 0, 0},
         true,
         3,
         {"1: RPerpCtgry of (0,0,0)=(", "1,0,0),(0,", "1,0),(0,0,", "1)"}},
        // W starts at 11; the last entry of the first vector passes 12: the line ends with "),"
        // and the next vector opens the next line.
        {"line ends after a vector",
         2,
         "",
         {0, 0},
         true,
         12,
         {"1: RPerpCtgry of (0,0)=(1,0),", "(0,1)"}},
        // When that was the last vector, an empty line ends the text.
        {"empty line after the last vector",
         2,
         "0>1",
         {1, 1},
         true,
         12,
         {"1: RPerpCtgry of (1,1)=(0,1)", ""}},
        {"numbers beyond 32 bits on the way",
         2,
         Arrows("0>1", 216),
         {1, 216},
         false,
         60,
         {"1: LPerpCtgry of (1,216)=(216,46655)"}},
        {"derived quiver with 400 arrows",
         3,
         Arrows("1>0", 200) + "," + Arrows("2>0", 200) + ",2>1",
         {0, 2, 1},
         false,
         60,
         {"1: LPerpCtgry of (0,2,1)=(1,0,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CvorlanDoc doc;
        BuildDocument(doc, c.vertices, c.arrows, c.dims);
        doc.m_selected = 0;
        doc.PerpendicularCommand(c.right ? Side::Right : Side::Left, c.lineChars);
        EXPECT_EQ(LinesSince(doc, 0), c.lines);
        EXPECT_EQ(doc.m_calcCount, 1);
        EXPECT_EQ(doc.m_selected, -1);
    }
}

TEST(PerpendicularCommand, EachCallIsANewCalculation) {
    CvorlanDoc doc;
    BuildDocument(doc, 2, "0>1", {1, 1});
    doc.m_calcCount = 3;
    doc.PerpendicularCommand(Side::Right);
    doc.PerpendicularCommand(Side::Left);
    EXPECT_EQ(LinesSince(doc, 0),
              (Lines{"4: RPerpCtgry of (1,1)=(0,1)", "5: LPerpCtgry of (1,1)=(1,0)"}));
}

TEST(PerpendicularCommand, TextIsCutAtTenLines) {
    CvorlanDoc doc;
    BuildDocument(doc, kMaxVertices, "", {});
    doc.PerpendicularCommand(Side::Right, 5);
    EXPECT_EQ(doc.m_lineCount, 10);
}

}  // namespace
