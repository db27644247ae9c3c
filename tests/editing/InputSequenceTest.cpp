#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditingSession.h"
#include "document/Messages.h"

namespace {

// Trace entries as the scripted port records them.
std::string Ask(const char* text) {
    return std::string("? ") + text;
}
std::string Tell(const std::string& text) {
    return "! " + text;
}
const std::string kRepaint = "repaint";

const std::string kAddVertex = Ask(Messages::kAddVertexQuestion);
const std::string kAddArrow = Ask(Messages::kAddArrowQuestion);
const std::string kDeleteVertex = Ask(Messages::kDeleteVertexQuestion);
const std::string kDeleteArrow = Ask(Messages::kDeleteArrowQuestion);
const std::string kCycles = Tell(Messages::kOrientedCycles);
const std::string kTooClose = Tell(Messages::kTooClose);
const std::string kMoney = Tell(Messages::kCountingMoney);

const std::vector<Point> kRow = {{100, 100}, {200, 100}, {300, 100}};

// A sequence of events on a document built from vertices and arrows, with the answers to its
// questions, checked against the boxes and repaints in order and the state afterwards.
struct Sequence {
    const char* name;
    std::vector<Point> vertices;
    const char* arrows;
    const char* events;
    std::vector<bool> answers;
    std::vector<std::string> trace;
    const char* state;
};

class InputSequence : public testing::TestWithParam<Sequence> {};

TEST_P(InputSequence, ShowsTheBoxesAndLeavesTheState) {
    const Sequence& c = GetParam();
    EditingSession s;
    s.Build(c.vertices, c.arrows);
    s.port.Script(c.answers);
    s.Run(c.events);
    EXPECT_EQ(s.port.Trace(), c.trace);
    EXPECT_EQ(s.State(), c.state);
    EXPECT_EQ(s.port.UnusedAnswers(), 0);
}

const Sequence kSequences[] = {
    // Adding vertices.
    {"AddVertexConfirmed",
     {},
     "",
     "L100,120",
     {true},
     {kAddVertex, kRepaint},
     "vertices (100,120) | arrows - | dim (0) | mode 0 | tail -1 | selected -1 | calcs 0"},
    {"AddVertexCancelled",
     {},
     "",
     "L100,120",
     {false},
     {kAddVertex},
     "vertices - | arrows - | dim  | mode 0 | tail -1 | selected -1 | calcs 0"},
    {"AddSecondVertexRebuildsText",
     {{100, 100}},
     "",
     "L100,140",
     {true},
     {kAddVertex, kRepaint},
     "vertices (100,100) (100,140) | arrows - | dim (0,0) | mode 0 | tail -1 | selected -1 | calcs "
     "0"},
    {"AddVertexTooClose",
     {{100, 100}},
     "",
     "L130,100",
     {true},
     {kAddVertex, kTooClose},
     "vertices (100,100) | arrows - | dim (0) | mode 0 | tail -1 | selected -1 | calcs 0"},
    {"AddVertexTooCloseToArrowMidpoint",
     {{100, 100}, {200, 100}},
     "0>1",
     "L150,130",
     {true},
     {kAddVertex, kTooClose},
     "vertices (100,100) (200,100) | arrows 0>1 | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},

    // Arrows.
    {"ArrowQuestionThenCompletion",
     {{100, 100}, {200, 100}},
     "",
     "L100,100 L205,100",
     {true},
     {kAddArrow, kRepaint, kRepaint},
     "vertices (100,100) (200,100) | arrows 0>1 | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},
    {"ArrowQuestionCancelled",
     {{100, 100}, {200, 100}},
     "",
     "L100,100 L200,100",
     {false, false},
     {kAddArrow, kRepaint, kAddArrow, kRepaint},
     "vertices (100,100) (200,100) | arrows - | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},
    {"ParallelArrow",
     {{100, 100}, {200, 100}},
     "0>1",
     "L100,100 L200,100",
     {true},
     {kAddArrow, kRepaint, kRepaint},
     "vertices (100,100) (200,100) | arrows 0>1 0>1 | dim (0,0) | mode 0 | tail -1 | selected -1 "
     "| calcs 0"},
    {"LoopRefused",
     kRow,
     "",
     "L200,100 L200,100",
     {true},
     {kAddArrow, kRepaint, kCycles, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"ReverseArrowRefused",
     kRow,
     "0>1",
     "L200,100 L100,100",
     {true},
     {kAddArrow, kRepaint, kCycles, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows 0>1 | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"CycleRefused",
     kRow,
     "0>1,1>2",
     "L300,100 L100,100",
     {true},
     {kAddArrow, kRepaint, kCycles, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows 0>1 1>2 | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"PendingStartIgnoresEmptySpace",
     {{100, 100}, {200, 100}},
     "",
     "L100,100 L150,300 L200,100",
     {true},
     {kAddArrow, kRepaint, kRepaint},
     "vertices (100,100) (200,100) | arrows 0>1 | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},
    {"PendingStartSurvivesModeCommandsAndCalculations",
     {{100, 100}, {200, 100}},
     "",
     "L100,100 S T E L200,100",
     {true},
     {kAddArrow, kRepaint, kRepaint, kRepaint, kRepaint},
     "vertices (100,100) (200,100) | arrows 0>1 | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},
    {"PendingStartFollowsItsVertexWhenALowerOneIsDeleted",
     kRow,
     "",
     "L300,100 R100,100 L200,100",
     {true, true},
     {kAddArrow, kRepaint, kDeleteVertex, kRepaint, kRepaint},
     "vertices (200,100) (300,100) | arrows 1>0 | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},
    {"PendingStartCancelledWhenItsVertexIsDeleted",
     kRow,
     "",
     "L100,100 R100,100 L200,100",
     {true, true, false},
     {kAddArrow, kRepaint, kDeleteVertex, kRepaint, kAddArrow, kRepaint},
     "vertices (200,100) (300,100) | arrows - | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},

    // Deleting with confirmation; a click on a vertex never reaches the arrow test.
    {"DeleteVertexConfirmed",
     kRow,
     "0>1,0>2,1>2",
     "R200,100",
     {true},
     {kDeleteVertex, kRepaint},
     "vertices (100,100) (300,100) | arrows 0>1 | dim (0,0) | mode 0 | tail -1 | selected -1 | "
     "calcs 0"},
    {"DeleteVertexCancelled",
     kRow,
     "0>1",
     "R200,100",
     {false},
     {kDeleteVertex},
     "vertices (100,100) (200,100) (300,100) | arrows 0>1 | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"DeleteArrowConfirmed",
     kRow,
     "0>1,1>2,0>1",
     "R150,105",
     {true},
     {kDeleteArrow, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows 0>1 1>2 | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"DeleteArrowCancelled",
     kRow,
     "0>1",
     "R150,95",
     {false},
     {kDeleteArrow},
     "vertices (100,100) (200,100) (300,100) | arrows 0>1 | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"RightClickOnEmptySpace",
     kRow,
     "0>1",
     "R150,106 R150,300",
     {},
     {},
     "vertices (100,100) (200,100) (300,100) | arrows 0>1 | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"RightClickIgnoredInDimensionMode",
     kRow,
     "0>1",
     "S R100,100 R150,100",
     {},
     {kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows 0>1 | dim (0,0,0) | mode 1 | tail -1 | "
     "selected -1 | calcs 0"},

    // Dimension mode: selecting and typing.
    {"LeftClickSelectsInDimensionMode",
     kRow,
     "",
     "S L150,300 L205,100",
     {},
     {kRepaint, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 1 | tail -1 | "
     "selected 1 | calcs 0"},
    {"TypingDigitsAndBackspace",
     kRow,
     "",
     "S L200,100 K1 K2 K3 BS",
     {},
     {kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,12,0) | mode 1 | tail -1 | "
     "selected 1 | calcs 0"},
    {"BackspaceOnZeroDoesNothing",
     kRow,
     "",
     "S L200,100 BS",
     {},
     {kRepaint, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 1 | tail -1 | "
     "selected 1 | calcs 0"},
    {"ZeroIntoZeroStaysZero",
     kRow,
     "",
     "S L200,100 K0",
     {},
     {kRepaint, kRepaint, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 1 | tail -1 | "
     "selected 1 | calcs 0"},
    {"OtherKeysIgnored",
     kRow,
     "",
     "S L200,100 Ka K- K. K/ K:",
     {},
     {kRepaint, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 1 | tail -1 | "
     "selected 1 | calcs 0"},
    {"MoneyMessageFromTheEighthDigit",
     {{100, 100}},
     "",
     "S L100,100 K9 K9 K9 K9 K9 K9 K9 K9 K9",
     {},
     {kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint,
      kMoney, kRepaint, kMoney, kRepaint},
     "vertices (100,100) | arrows - | dim (9999999) | mode 1 | tail -1 | selected 0 | calcs 0"},
    {"MoneyMessageAtExactlyOneMillion",
     {{100, 100}},
     "",
     "S L100,100 K1 K0 K0 K0 K0 K0 K0 K5 BS",
     {},
     {kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint,
      kMoney, kRepaint, kRepaint},
     "vertices (100,100) | arrows - | dim (100000) | mode 1 | tail -1 | selected 0 | calcs 0"},
    {"DigitsIgnoredWithoutSelection",
     kRow,
     "",
     "K5 S K5 L200,100 K7 T K5",
     {},
     {kRepaint, kRepaint, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,7,0) | mode 1 | tail -1 | "
     "selected -1 | calcs 1"},
    // The radius follows the entry: a click 15 pixels away selects once the entry has 2 digits.
    {"HitRadiusFollowsTheEntry",
     {{100, 100}},
     "",
     "S L115,100 L100,100 K4 K2 L115,100",
     {},
     {kRepaint, kRepaint, kRepaint, kRepaint, kRepaint},
     "vertices (100,100) | arrows - | dim (42) | mode 1 | tail -1 | selected 0 | calcs 0"},

    // The two mode commands.
    {"SetDimensionOnEmptyQuiverDoesNothing",
     {},
     "",
     "S",
     {},
     {},
     "vertices - | arrows - | dim  | mode 0 | tail -1 | selected -1 | calcs 0"},
    {"EditQuiverClearsSelectionResultsAndDimensions",
     kRow,
     "",
     "S L200,100 K7 T L300,100 K3 E",
     {},
     {kRepaint, kRepaint, kRepaint, kRepaint, kRepaint, kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 0 | tail -1 | "
     "selected -1 | calcs 0"},
    {"EditQuiverOnEmptyQuiver",
     {},
     "",
     "E E",
     {},
     {kRepaint, kRepaint},
     "vertices - | arrows - | dim () | mode 0 | tail -1 | selected -1 | calcs 0"},
    {"LeftClickOnEmptySpaceInDimensionModeDoesNothing",
     kRow,
     "",
     "S L150,300",
     {},
     {kRepaint},
     "vertices (100,100) (200,100) (300,100) | arrows - | dim (0,0,0) | mode 1 | tail -1 | "
     "selected -1 | calcs 0"},
};

INSTANTIATE_TEST_SUITE_P(Editing, InputSequence, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<Sequence>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
