// The TikZ picture: what LaTeX needs to typeset it, and the same drawing as the window.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "document/CvorlanDoc.h"
#include "view/TikzPicture.h"
#include "view/TikzSurface.h"
#include "view/TikzTextMeasure.h"
#include "view/image/DocumentPicture.h"
#include "view/image/ImageSurface.h"
#include "view/image/SampleDocument.h"

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(TikzTextTest, SpecialCharactersPrintAsThemselves) {
    struct Case {
        const char* text;
        const char* tex;
    };
    const Case cases[] = {
        {"2*(1,3)+(0,1)", "2*(1,3)+(0,1)"},
        {"a_b 50% #1 $x$ & {y}", "a\\_b 50\\% \\#1 \\$x\\$ \\& \\{y\\}"},
        {"\\ ~ ^ < >", "\\textbackslash{} \\~{} \\^{} \\textless{} \\textgreater{}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TikzText(c.text), c.tex) << c.text;
    }
}

// A part of an ellipse runs counter-clockwise on the screen: from its right end to its top it
// passes through the upper right, never below the centre.
TEST(TikzSurfaceTest, ArcRunsCounterClockwiseOnTheScreen) {
    const ImageSurface measure(1, 1, "DejaVu Sans", kTikzFontPixels);
    TikzSurface surface(measure);
    surface.Arc(0, 0, 101, 101, 100, 50, 50, 0);
    const std::string picture = surface.Picture();
    std::istringstream in(picture.substr(picture.find("\\draw (") + 6));
    char open = 0, comma = 0;
    double x = 0, y = 0;
    in >> open >> x >> comma >> y;
    EXPECT_NEAR(x, 100, 0.6);
    EXPECT_NEAR(y, 50, 0.6);
    std::string rest;
    std::getline(in, rest);
    for (std::size_t at = rest.find('('); at != std::string::npos; at = rest.find('(', at + 1)) {
        std::istringstream point(rest.substr(at + 1));
        point >> x >> comma >> y;
        EXPECT_GE(x, 49.4);
        EXPECT_LE(y, 51);
    }
    EXPECT_NEAR(x, 50, 0.6);
    EXPECT_NEAR(y, 0, 0.6);
}

// The example document as a .tex file: one environment, balanced braces, a circle per vertex,
// the parallel-arrow boxes, the coloured dimension line and every result line.
TEST(TikzPictureTest, ExampleHoldsEveryPartOfThePicture) {
    CvorlanDoc doc;
    BuildSampleDocument(doc);
    const std::string path = ::testing::TempDir() + "example-picture.tex";
    std::string error;
    ASSERT_TRUE(ExportDocumentPicture(doc, 640, 360, path, error)) << error;
    std::ifstream file(path);
    std::stringstream read;
    read << file.rdbuf();
    const std::string tex = read.str();

    EXPECT_EQ(tex.rfind("\\begin{tikzpicture}", 0), 0u);
    EXPECT_EQ(Count(tex, "\\begin{tikzpicture}"), 1);
    EXPECT_EQ(tex.substr(tex.size() - 18), "\\end{tikzpicture}\n");
    EXPECT_EQ(Count(tex, "{") - Count(tex, "\\{"), Count(tex, "}") - Count(tex, "\\}"));
    // Nodes named after the vertices, arrows between them with TikZ's own tips, the counts of
    // the parallel arrows 1 -> 2 and 2 -> 4 as boxes on them.
    EXPECT_EQ(Count(tex, "\\node[vertex]"), 4);
    for (const char* vertex : {"(v1) at", "(v2) at", "(v3) at", "(v4) at"}) {
        EXPECT_EQ(Count(tex, vertex), 1) << vertex;
    }
    EXPECT_EQ(Count(tex, "\\draw[->]"), 3);
    EXPECT_NE(tex.find("\\draw[->] (v1) -- node[count] {3} (v2);"), std::string::npos);
    EXPECT_NE(tex.find("\\draw[->] (v3) -- (v2);"), std::string::npos);
    EXPECT_NE(tex.find("\\draw[->] (v2) -- node[count] {2} (v4);"), std::string::npos);
    // The vertex whose entry is being typed is ringed in red, as in the window.
    EXPECT_EQ(Count(tex, "\\draw[draw={rgb,255:red,255;green,0;blue,0}]"), 2);
    EXPECT_NE(tex.find("text={rgb,255:red,0;green,0;blue,255}"), std::string::npos);
    std::istringstream log(doc.LogText());
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines) {
        EXPECT_NE(tex.find("{" + TikzText(line) + "}"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 3);
}

// The table the web page measures TikZ text with is cairo's font: the same sizes for every
// character the program draws and for texts of them, so the same pictures.
TEST(TikzTextMeasureTest, MeasuresAsCairoDoes) {
    const ImageSurface cairo(1, 1, "DejaVu Sans", kTikzFontPixels);
    const TikzTextMeasure table;
    EXPECT_EQ(table.GetTextMetrics().height, cairo.GetTextMetrics().height);
    EXPECT_EQ(table.GetTextMetrics().maxCharWidth, cairo.GetTextMetrics().maxCharWidth);
    std::string all;
    for (char c = ' '; c <= '~'; ++c) {
        EXPECT_EQ(table.TextWidth(std::string(1, c)), cairo.TextWidth(std::string(1, c))) << c;
        all += c;
    }
    for (const std::string& text :
         {all, std::string("Set dimension vector using left mouse button and keyboard and "),
          std::string("AVAWATo Ty 2*(1,3)+(0,1) = 11"), std::string()}) {
        EXPECT_EQ(table.TextWidth(text), cairo.TextWidth(text)) << text;
    }
}

TEST(TikzTextMeasureTest, PicturesAreTheCairoMeasuredOnes) {
    CvorlanDoc sample;
    BuildSampleDocument(sample);
    CvorlanDoc wide;
    BuildSampleDocument(wide);
    ASSERT_TRUE(wide.MoveVertexTo(3, 2400, 300));  // scaled to the text width
    const ImageSurface cairo(1, 1, "DejaVu Sans", kTikzFontPixels);
    const TikzTextMeasure table;
    for (const CvorlanDoc* doc : {&sample, &wide}) {
        for (const PictureContent content : {PictureContent::Window, PictureContent::QuiverAlone}) {
            SCOPED_TRACE(doc == &sample ? "sample" : "wide");
            SCOPED_TRACE(content == PictureContent::Window ? "window" : "quiver alone");
            EXPECT_EQ(TikzPicture(*doc, 420, content, table),
                      TikzPicture(*doc, 420, content, cairo));
        }
    }
}

}  // namespace
