#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditingSession.h"
#include "document/Messages.h"

// Press, move and release of the left button: a drag moves a vertex, a press and release in
// place is the click it always was.

namespace {

struct DragCase {
    const char* name;
    std::vector<Point> path;  // press, moves, release (the last point)
    std::vector<bool> answers;
    Point vertex0;  // where vertex 1 ends
    int arrowTail;  // pending arrow start afterwards
    bool refused;   // "too close" shown
    bool undoable;  // the move can be undone
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class VertexDrag : public ::testing::TestWithParam<DragCase> {};

// Vertex 1 at (100, 100), vertex 2 at (300, 100) with the arrow 1 -> 2, vertex 3 at (100, 300).
TEST_P(VertexDrag, MovesOrClicks) {
    const DragCase& c = GetParam();
    EditingSession s;
    s.Build({{100, 100}, {300, 100}, {100, 300}}, "1>2");
    s.port.Script(c.answers);
    s.view.OnLButtonPress(c.path.front().first, c.path.front().second);
    for (size_t k = 1; k + 1 < c.path.size(); ++k) {
        s.view.OnMouseMove(c.path[k].first, c.path[k].second);
    }
    s.view.OnLButtonUp(c.path.back().first, c.path.back().second);

    EXPECT_EQ((Point{s.doc.m_x[0], s.doc.m_y[0]}), c.vertex0);
    EXPECT_EQ(s.doc.m_arrowTail, c.arrowTail);
    const std::vector<std::string>& trace = s.port.Trace();
    const bool refused = std::find(trace.begin(), trace.end(),
                                   std::string("! ") + Messages::kTooClose) != trace.end();
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(s.port.UnusedAnswers(), 0);
    EXPECT_EQ(s.doc.CanUndo(), c.undoable);
    if (c.undoable) {
        s.view.OnUndo();
        EXPECT_EQ((Point{s.doc.m_x[0], s.doc.m_y[0]}), (Point{100, 100}));
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, VertexDrag,
                         ::testing::Values(
                             // The click asks the arrow question at the press, as before.
                             DragCase{.name = "click_in_place",
                                      .path = {{102, 100}, {102, 100}},
                                      .answers = {true},
                                      .vertex0 = {100, 100},
                                      .arrowTail = 0,
                                      .refused = false,
                                      .undoable = false},
                             DragCase{.name = "wobble_within_four_pixels",
                                      .path = {{100, 100}, {103, 102}, {104, 100}},
                                      .answers = {false},
                                      .vertex0 = {100, 100},
                                      .arrowTail = -1,
                                      .refused = false,
                                      .undoable = false},
                             // The grip keeps its offset: pressed 3 pixels right of the centre.
                             DragCase{.name = "drag",
                                      .path = {{103, 100}, {120, 140}, {203, 200}},
                                      .answers = {},
                                      .vertex0 = {200, 200},
                                      .arrowTail = -1,
                                      .refused = false,
                                      .undoable = true},
                             // 39 pixels from vertex 3: back where it was.
                             DragCase{.name = "too_close_to_a_vertex",
                                      .path = {{100, 100}, {120, 200}, {100, 261}},
                                      .answers = {},
                                      .vertex0 = {100, 100},
                                      .arrowTail = -1,
                                      .refused = true,
                                      .undoable = false},
                             // Exactly 40 pixels away is allowed, as for a new vertex.
                             DragCase{.name = "forty_pixels_away",
                                      .path = {{100, 100}, {120, 200}, {100, 260}},
                                      .answers = {},
                                      .vertex0 = {100, 260},
                                      .arrowTail = -1,
                                      .refused = false,
                                      .undoable = true},
                             // The arrow's own midpoint moves with the vertex and does not count.
                             DragCase{.name = "along_its_own_arrow",
                                      .path = {{100, 100}, {150, 100}, {230, 100}},
                                      .answers = {},
                                      .vertex0 = {230, 100},
                                      .arrowTail = -1,
                                      .refused = false,
                                      .undoable = true},
                             DragCase{.name = "off_the_top_left",
                                      .path = {{100, 100}, {50, 50}, {-500, -500}},
                                      .answers = {},
                                      .vertex0 = {0, 0},
                                      .arrowTail = -1,
                                      .refused = false,
                                      .undoable = true}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(VertexDragModes, DimensionModePressSelectsAtOnce) {
    EditingSession s;
    s.Build({{100, 100}});
    s.Run("S");
    s.view.OnLButtonPress(100, 100);
    EXPECT_EQ(s.doc.m_selected, 0);
    s.view.OnMouseMove(200, 200);
    s.view.OnLButtonUp(200, 200);
    EXPECT_EQ(s.doc.m_x[0], 100);
}

TEST(PendingArrow, EscapeGivesUpTheStart) {
    EditingSession s;
    s.Build({{100, 100}, {300, 100}});
    s.port.Script({true});
    s.Run("L100,100");
    ASSERT_EQ(s.doc.m_arrowTail, 0);
    s.view.OnChar(27);
    EXPECT_EQ(s.doc.m_arrowTail, -1);
    s.port.Script({false});
    s.Run("L300,100");  // asks again: no arrow is stored
    EXPECT_EQ(s.doc.m_quiver->ArrowTarget(0, 0), -1);
}

}  // namespace
