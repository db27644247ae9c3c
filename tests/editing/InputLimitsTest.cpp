#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditingSession.h"
#include "document/Messages.h"

namespace {

const std::string kRepaint = "repaint";

// A document at the vertex limit: 30 vertices on a grid 100 pixels apart, vertex i at
// (100 * (i % 6), 100 * (i / 6)).
class FullQuiver : public testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kMaxVertices; ++i) {
            s.Build({{100 * (i % 6), 100 * (i / 6)}});
        }
    }
    EditingSession s;
};

TEST_F(FullQuiver, ClickOnEmptySpaceRefusesAThirtyFirstVertex) {
    s.Run("L50,50");
    EXPECT_EQ(s.port.Trace(),
              (std::vector<std::string>{"! We allow at most 30 vertices", kRepaint}));
    EXPECT_EQ(s.doc.m_quiver->m_vertexCount, kMaxVertices);
}

TEST_F(FullQuiver, RefusesEvenWithAnArrowStartPendingAndVerticesStillWork) {
    s.port.Script({true});
    s.Run("L0,0 L50,50 L100,0");
    EXPECT_EQ(s.port.Trace(),
              (std::vector<std::string>{"? " + std::string(Messages::kAddArrowQuestion), kRepaint,
                                        "! " + Messages::TooManyVertices(), kRepaint, kRepaint}));
    EXPECT_EQ(s.doc.m_quiver->m_vertexCount, kMaxVertices);
    EXPECT_EQ(s.doc.m_quiver->ArrowTarget(0, 0), 1);
    EXPECT_EQ(s.doc.m_arrowTail, -1);
}

// The store keeps 300 arrows out of one vertex; one more must not look like a lost click.
class FullArrowRow : public testing::Test {
protected:
    void SetUp() override {
        s.Build({{100, 100}, {200, 100}, {300, 100}});
        for (int i = 0; i < kMaxArrowsPerVertex; ++i) {
            ASSERT_TRUE(s.doc.m_quiver->AddArrow(0, 1));
        }
        s.port.Script({true});
    }
    EditingSession s;
};

TEST_F(FullArrowRow, ThreeHundredFirstArrowIsRefusedVisibly) {
    s.Run("L100,100 L300,100");
    EXPECT_EQ(s.port.Trace(), (std::vector<std::string>{
                                  "? " + std::string(Messages::kAddArrowQuestion), kRepaint,
                                  "! We allow at most 300 arrows out of one vertex", kRepaint}));
    EXPECT_EQ(s.doc.m_quiver->ArrowCount(0), kMaxArrowsPerVertex);
    EXPECT_EQ(s.doc.m_quiver->ArrowTarget(0, kMaxArrowsPerVertex - 1), 1);
    EXPECT_EQ(s.doc.m_arrowTail, -1);
}

TEST_F(FullArrowRow, LoopOnAFullVertexStillNamesTheCycle) {
    s.Run("L100,100 L100,100");
    EXPECT_EQ(s.port.Trace()[2], "! " + std::string(Messages::kOrientedCycles));
}

TEST_F(FullArrowRow, ArrowsIntoTheFullVertexAreStillAccepted) {
    s.Run("L300,100 L100,100");
    EXPECT_EQ(s.port.Trace(),
              (std::vector<std::string>{"? " + std::string(Messages::kAddArrowQuestion), kRepaint,
                                        kRepaint}));
    EXPECT_EQ(s.doc.m_quiver->ArrowTarget(2, 0), 0);
}

// A start that names no vertex (only possible by writing the field directly) is dropped, so a
// vertex added later cannot inherit it and no arrow reaches the store for it.
TEST(StaleArrowStart, IsDroppedBeforeAnyClickUsesIt) {
    EditingSession s;
    s.Build({{100, 100}, {200, 100}});
    s.doc.m_arrowTail = 2;
    s.port.Script({true, false});
    s.Run("L300,100 L100,100");
    EXPECT_EQ(s.port.Trace(), (std::vector<std::string>{
                                  "? " + std::string(Messages::kAddVertexQuestion), kRepaint,
                                  "? " + std::string(Messages::kAddArrowQuestion), kRepaint}));
    EXPECT_EQ(s.State(),
              "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 0 | tail -1 "
              "| selected -1 | calcs 0");
}

}  // namespace
