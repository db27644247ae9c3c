/*
 * Runs GenericSSCommand on small quivers, alone or after GenericDecompositionCommand, and compares
 * the text in the document's log. The table runs both commands on one document, so each case shows
 * the two decompositions of the same vector side by side, numbered 1 and 2. The other tests cover
 * a repeated run and a quiver with huge path counts.
 */
#include <gtest/gtest.h>

#include "support/DocumentBuilder.h"

namespace {

using Lines = std::vector<std::string>;

struct Case {
    const char* name;
    int vertices;
    std::string arrows;
    std::vector<int> dims;
    Lines lines;  // of "generic", then "ss"
};

TEST(GenericSSCommand, WritesTheLocallySemiSimpleDecomposition) {
    const Case cases[] = {
        {"stage 2 on (1,2)",
         2,
         "1>2",
         {1, 2},
         {"1: Generic (1,2)=(1,1)+(0,1)", "2: GenericSS (1,2)=2*(0,1)+(1,0)"}},
        {"stage 2 on (2,1)",
         2,
         "1>2",
         {2, 1},
         {"1: Generic (2,1)=(1,0)+(1,1)", "2: GenericSS (2,1)=(0,1)+2*(1,0)"}},
        {"one vertex", 1, "", {3}, {"1: Generic (3)=3*(1)", "2: GenericSS (3)=3*(1)"}},
        {"imaginary only",
         2,
         "1>2,1>2",
         {3, 3},
         {"1: Generic (3,3)=3*[1,1]", "2: GenericSS (3,3)=3*[1,1]"}},
        {"real vectors with form 0",
         2,
         "",
         {2, 3},
         {"1: Generic (2,3)=3*(0,1)+2*(1,0)", "2: GenericSS (2,3)=3*(0,1)+2*(1,0)"}},
        {"stage 3",
         3,
         "3>1,3>1,3>2,3>2",
         {1, 3, 1},
         {"1: Generic (1,3,1)=[1,2,1]+(0,1,0)", "2: GenericSS (1,3,1)=3*(0,1,0)+[1,0,1]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CvorlanDoc doc;
        BuildDocument(doc, c.vertices, c.arrows, c.dims);
        doc.GenericDecompositionCommand();
        // The command before this one clears the selection, so it is set again to show that
        // GenericSSCommand clears it too.
        doc.m_selected = 0;
        doc.GenericSSCommand();
        EXPECT_EQ(LinesSince(doc, 0), c.lines);
        EXPECT_EQ(doc.m_calcCount, 2);
        EXPECT_EQ(doc.m_selected, -1);
    }
}

TEST(GenericSSCommand, RunningTwiceWritesTheSameDecomposition) {
    CvorlanDoc doc;
    BuildDocument(doc, 2, "1>2", {1, 2});
    doc.GenericSSCommand();
    // Only the number may differ: the first run must leave the arrows and the vector as they were.
    doc.GenericSSCommand();
    EXPECT_EQ(LinesSince(doc, 0),
              (Lines{"1: GenericSS (1,2)=2*(0,1)+(1,0)", "2: GenericSS (1,2)=2*(0,1)+(1,0)"}));
}

// The real summands (1,1) and (0,1) at the end of a path whose path counts outgrow 32 bits: the
// category they generate is computed in exact integers, and the result is that of the path 1->2.
TEST(GenericSSCommand, NumbersBeyondTheStoreStillGiveTheResult) {
    std::string arrows;
    // Writes each arrow from 1>2 to 28>29 three times, so 3^28 paths lead from vertex 1 to vertex
    // 29. The comma left at the end joins on the single arrow 29>30.
    for (int i = 0; i + 2 < kMaxVertices; ++i) {
        for (int k = 0; k < 3; ++k) {
            arrows += std::to_string(i + 1) + ">" + std::to_string(i + 2) + ",";
        }
    }
    arrows += "29>30";
    std::vector<int> dims(kMaxVertices, 0);
    dims[28] = 1;
    dims[29] = 2;
    CvorlanDoc doc;
    BuildDocument(doc, kMaxVertices, arrows, dims);
    doc.GenericSSCommand();
    std::string text;
    // Joining the lines without a separator makes the check independent of where the long vectors
    // wrap.
    for (int i = 0; i < doc.m_lineCount; ++i) {
        text += doc.LogLine(i);
    }
    const std::string zeros = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    EXPECT_EQ(text, "1: GenericSS " + doc.m_dimText + "=2*(" + zeros + "0,1)+(" + zeros + "1,0)");
}

}  // namespace
