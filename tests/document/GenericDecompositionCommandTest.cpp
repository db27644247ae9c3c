/*
 * Drives GenericDecompositionCommand on small quivers and compares the text it leaves in the
 * document's log, including where long results wrap and where they are cut. Each test fills a
 * fresh CvorlanDoc through BuildDocument, runs commands and reads the lines back through
 * LinesSince, LogLine or LogText. The calculation count and the log belong to the document, so
 * earlier commands in a test decide the number and line index of later results.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/DocumentBuilder.h"

namespace {

using Lines = std::vector<std::string>;

std::vector<int> Repeat(int count, int value) {
    // Parentheses are needed: braces would make a vector of the two elements count and value.
    return std::vector<int>(count, value);
}

struct Case {
    int vertices;
    const char* arrows;
    std::vector<int> dims;
    int lineChars;
    Lines lines;
};

TEST(GenericDecompositionCommand, WritesTheDecompositionText) {
    // A line breaks once its count passes lineChars; half the text up to "=" counts, then each
    // digit. For ten ones that text has 33 characters, so 16 plus 45 entries makes 61, over 60.
    // Square brackets mark summands with a Tits form below 1, such as 1+1-3=-1 for (1,1) with
    // three arrows.
    const Case cases[] = {
        {2, "1>2", {2, 1}, 60, {"1: Generic (2,1)=(1,0)+(1,1)"}},
        {2, "1>2,1>2,1>2", {2, 7}, 60, {"1: Generic (2,7)=2*(1,3)+(0,1)"}},
        {2, "1>2,1>2,1>2", {1, 1}, 60, {"1: Generic (1,1)=[1,1]"}},
        {2, "1>2,1>2", {3, 3}, 60, {"1: Generic (3,3)=3*[1,1]"}},
        {2, "", {0, 0}, 60, {"1: Generic (0,0)="}},
        {1, "", {5}, 60, {"1: Generic (5)=5*(1)"}},
        {10,
         "",
         Repeat(10, 1),
         60,
         {"1: Generic (1,1,1,1,1,1,1,1,1,1)=(0,0,0,0,0,0,0,0,0,1)+(0,0,0,0,0,0,0,0,1,0)+(0,0,0,0,0,"
          "0,0,1,0,0)+(0,0,0,0,0,0,1,0,0,0)+(0,0,0,0,0,",
          "1,0,0,0,0)+(0,0,0,0,1,0,0,0,0,0)+(0,0,0,1,0,0,0,0,0,0)+(0,0,1,0,0,0,0,0,0,0)+(0,1,0,0,0,"
          "0,0,0,0,0)+(1,0,0,0,0,0,0,0,0,0)"}},
        {8,
         "",
         Repeat(8, 3),
         60,
         {"1: Generic (3,3,3,3,3,3,3,3)=3*(0,0,0,0,0,0,0,1)+3*(0,0,0,0,0,0,1,0)+3*(0,0,0,0,0,1,0,0)"
          "+3*(0,0,0,0,1,0,0,0)+3*(0,0,0,1,0,0,0,0)+3*(0,",
          "0,1,0,0,0,0,0)+3*(0,1,0,0,0,0,0,0)+3*(1,0,0,0,0,0,0,0)"}},
        // The last summand ends past the width: an empty line follows.
        {1, "", {5}, 8, {"1: Generic (5)=5*(1)", ""}},
        // Half the opening already exceeds the width.
        {2, "", {0, 0}, 3, {"1: Generic (0,0)=", ""}},
        // Split right after an opening: the next line goes on with the entry.
        {2, "", {2, 0}, 8, {"1: Generic (2,0)=2*(", "1,0)"}},
    };
    for (const Case& c : cases) {
        CvorlanDoc doc;
        BuildDocument(doc, c.vertices, c.arrows, c.dims);
        // A selection is set so that the -1 expected below must come from the command.
        doc.m_selected = 0;
        doc.GenericDecompositionCommand(c.lineChars);
        EXPECT_EQ(LinesSince(doc, 0), c.lines) << c.arrows << " width " << c.lineChars;
        EXPECT_EQ(doc.m_calcCount, 1);
        EXPECT_EQ(doc.m_selected, -1);
    }
}

TEST(GenericDecompositionCommand, TextIsCutAtTenLines) {
    CvorlanDoc doc;
    BuildDocument(doc, 30, "", Repeat(30, 1));
    doc.GenericDecompositionCommand(1);
    // Stops the test on failure, since the checks below read as far as the tenth line.
    ASSERT_EQ(doc.m_lineCount, 10);
    EXPECT_EQ(doc.LogLine(1), "0,0,");  // two entries a line once the width is passed
    // The cut is marked at the end of the tenth line, and only there.
    EXPECT_EQ(doc.LogLine(9), "0,0, \u2026");
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(doc.LogLine(k).find("\u2026"), std::string::npos) << k;
    }
}

// A result that fills exactly ten lines is whole: no mark.
TEST(GenericDecompositionCommand, WholeResultOfTenLinesIsNotMarked) {
    CvorlanDoc doc;
    BuildDocument(doc, 2, "", {1, 1});
    doc.GenericDecompositionCommand(60);
    for (int k = 0; k < doc.m_lineCount; ++k) {
        EXPECT_EQ(doc.LogLine(k).find("\u2026"), std::string::npos) << k;
    }
}

TEST(ResultLog, LogTextHoldsTheKeptLinesOldestFirst) {
    CvorlanDoc doc;
    BuildDocument(doc, 1, "", {1});
    for (int i = 0; i < 105; ++i) {
        doc.TitsFormCommand();
    }
    // Of 105 one-line results the log keeps 100, numbers 6 to 105.
    const std::string text = doc.LogText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100);
    EXPECT_EQ(text.substr(0, 3), "6: ");
    // The search skips the final newline and finds the one before it, so the next character opens
    // the last line.
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 5), "105: ");
}

TEST(GenericDecompositionCommand, UsesTheCurrentCalculationNumber) {
    CvorlanDoc doc;
    BuildDocument(doc, 2, "1>2", {1, 1});
    doc.TitsFormCommand();
    doc.TitsFormCommand();
    doc.GenericDecompositionCommand();
    EXPECT_EQ(doc.LogLine(2), "3: Generic (1,1)=(1,1)");
}

}  // namespace
