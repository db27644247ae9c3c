/*
 * Drives a document through its commands and checks its public state: dimension text, log,
 * counters and selection. Calculation results go into a ring of log lines, and each command's line
 * carries the next calculation number. Entering edit mode clears the log, the numbering and the
 * dimension vector together.
 */
#include <gtest/gtest.h>

#include "support/DocumentBuilder.h"

namespace {

using Lines = std::vector<std::string>;

TEST(CvorlanDoc, StartsEmptyInEditMode) {
    const CvorlanDoc doc;
    EXPECT_EQ(doc.m_quiver->m_vertexCount, 0);
    EXPECT_EQ(doc.m_mode, Mode::EditQuiver);
    EXPECT_EQ(doc.m_arrowTail, -1);
    EXPECT_EQ(doc.m_selected, -1);
    EXPECT_EQ(doc.m_lineCount, 0);
    EXPECT_EQ(doc.m_calcCount, 0);
    EXPECT_EQ(doc.m_dimText, "");
}

TEST(CvorlanDoc, SetDimensionRebuildsTheTextAndIgnoresNegativeValues) {
    CvorlanDoc doc;
    BuildDocument(doc, 3, "", {0, 0, 0});
    EXPECT_EQ(doc.m_dimText, "(0,0,0)");
    doc.SetDimension(1, 12);
    EXPECT_EQ(doc.m_dimText, "(0,12,0)");
    // A negative value is dropped, not clamped to zero or stored: both the entry and the text
    // built from it stay as they were.
    doc.SetDimension(2, -5);
    EXPECT_EQ(doc.m_dimText, "(0,12,0)");
    EXPECT_EQ(doc.m_dim[2], 0);
}

TEST(CvorlanDoc, LogKeepsTheNewest100Lines) {
    CvorlanDoc doc;
    for (int k = 0; k < 101; ++k) {
        doc.AppendLine("line " + std::to_string(k));
    }
    EXPECT_EQ(doc.m_lineCount, 101);
    EXPECT_EQ(doc.m_log[0], "line 100");
    EXPECT_EQ(doc.m_log[1], "line 1");
    EXPECT_EQ(doc.LogLine(100), "line 100");
}

TEST(TitsFormCommand, AppendsNumberedLines) {
    struct Case {
        int vertices;
        const char* arrows;
        std::vector<int> dims;
        const char* line;
    };
    // By hand: (1,2) with one arrow gives 1+4-2=3, and (1,1) with three arrows gives 1+1-3=-1.
    // With N=9999999, N*N needs more than 32 bits, and three arrows give 2*N*N-3*N*N=-N*N, so the
    // large negative case is covered as well.
    const Case cases[] = {
        {2, "1>2", {1, 2}, "1: Tits form of (1,2) = 3"},
        {2, "1>2,1>2,1>2", {1, 1}, "1: Tits form of (1,1) = -1"},
        {1, "", {9999999}, "1: Tits form of (9999999) = 99999980000001"},
        {2,
         "1>2,1>2,1>2",
         {9999999, 9999999},
         "1: Tits form of (9999999,9999999) = -99999980000001"},
    };
    for (const Case& c : cases) {
        CvorlanDoc doc;
        BuildDocument(doc, c.vertices, c.arrows, c.dims);
        // A selection is set first so that the check below can see the command clear it.
        doc.m_selected = 0;
        doc.TitsFormCommand();
        EXPECT_EQ(LinesSince(doc, 0), Lines{c.line});
        EXPECT_EQ(doc.m_selected, -1);
    }
}

TEST(TitsFormCommand, NumbersRunOnUntilEditModeResetsThem) {
    CvorlanDoc doc;
    BuildDocument(doc, 2, "1>2", {1, 2});
    doc.TitsFormCommand();
    doc.TitsFormCommand();
    EXPECT_EQ(LinesSince(doc, 0),
              (Lines{"1: Tits form of (1,2) = 3", "2: Tits form of (1,2) = 3"}));
    doc.EnterEditMode();
    EXPECT_EQ(doc.m_dimText, "(0,0)");
    EXPECT_EQ(doc.m_lineCount, 0);
    doc.TitsFormCommand();
    // The line lands in slot 0 with number 1 again because both the line count and the calculation
    // count were reset.
    EXPECT_EQ(doc.m_log[0], "1: Tits form of (0,0) = 0");
}

// Every calculation on a quiver without vertices: no line, no number used, selection kept.
TEST(CalculationCommands, EmptyQuiverChangesNothing) {
    for (const CalculationEntry& c : kCalculations) {
        CvorlanDoc doc;
        doc.m_selected = 4;  // never set without vertices by the editor, but must survive here
        // An empty optional tells the caller that nothing ran, so there is no result to show.
        EXPECT_FALSE(doc.RunCalculation(c.calculation).has_value()) << c.name;
        EXPECT_EQ(doc.m_calcCount, 0) << c.name;
        EXPECT_EQ(doc.m_lineCount, 0) << c.name;
        EXPECT_EQ(doc.m_selected, 4) << c.name;
    }
}

TEST(CvorlanDoc, EnterEditModeWithoutVertices) {
    CvorlanDoc doc;
    doc.EnterEditMode();
    EXPECT_EQ(doc.m_dimText, "()");
    EXPECT_EQ(doc.m_calcCount, 0);
}

}  // namespace
