#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CheckedInteger.h"
#include "engine/ExactInteger.h"
#include "engine/IntegerPass.h"
#include "engine/IntegerPasses.h"
#include "engine/Outcome.h"

// The pass runner alone decides whether a pass held: a machine pass whose numbers left its
// integers is run again wider, whatever it answered, so a calculation that goes on after an
// overflow and reports Done (or a failure) with meaningless numbers is never believed. The
// calculation here computes 2^bits and reports, where its number is not that, what a careless
// step might report.

namespace {

using calc::InMachineOrExactIntegers;
using calc::PassHolds;

std::string PassName(IntegerPass pass) {
    return pass == IntegerPass::Machine64    ? "64"
           : pass == IntegerPass::Machine128 ? "128"
                                             : "exact";
}

template <class Int>
IntegerPass PassOf() {
    if constexpr (std::is_same_v<Int, Checked64>) {
        return IntegerPass::Machine64;
    } else if constexpr (std::is_same_v<Int, Checked128>) {
        return IntegerPass::Machine128;
    } else {
        return IntegerPass::Exact;
    }
}

struct RunnerCase {
    const char* name;
    int bits;                  // the calculation's number is 2^bits
    CountOrOutcome misreport;  // what a pass reports where its number is meaningless
    IntegerPass holds;         // the narrowest pass that holds 2^bits
};

void PrintTo(const RunnerCase& c, std::ostream* out) {
    *out << c.name;
}

// The answer of a pass that holds its number: the count of its bits.
struct Passes {
    CountOrOutcome answer = Outcome::NoResult;
    std::vector<IntegerPass> ran;
    bool markAfter = false;
};

Passes RunOn(const RunnerCase& c) {
    Passes run;
    run.answer = InMachineOrExactIntegers([&](auto integers) -> CountOrOutcome {
        using Int = decltype(integers);
        run.ran.push_back(PassOf<Int>());
        Int value = 1;
        for (int b = 0; b < c.bits; ++b) {
            value *= 2;  // wraps, with the mark raised, past the machine word
        }
        if (!(value > 0)) {
            return c.misreport;  // no check of its own: the runner's job
        }
        return c.bits;
    });
    run.markAfter = OverflowMark::Overflowed();
    return run;
}

class PassRunner : public ::testing::TestWithParam<RunnerCase> {};

TEST_P(PassRunner, RedoesAPassThatLeftItsIntegersWhateverItAnswered) {
    const RunnerCase& c = GetParam();
    const PassChoice usual(IntegerPass::Machine64, true);
    const Passes run = RunOn(c);
    EXPECT_EQ(run.answer, CountOrOutcome(c.bits));
    ASSERT_FALSE(run.ran.empty());
    EXPECT_EQ(run.ran.back(), c.holds);
    EXPECT_EQ(run.ran.size(), static_cast<std::size_t>(c.holds) + 1);  // each narrower pass once
    EXPECT_EQ(PassChoice::Widest(), c.holds);
    EXPECT_FALSE(run.markAfter);
    EXPECT_FALSE(PassChoice::Refused());
}

TEST_P(PassRunner, RefusesWhereTheKeptPassDoesNotHold) {
    const RunnerCase& c = GetParam();
    for (const IntegerPass kept : {IntegerPass::Machine64, IntegerPass::Machine128}) {
        SCOPED_TRACE("kept in " + PassName(kept));
        const PassChoice only(kept, false);
        const Passes run = RunOn(c);
        const bool holds = kept >= c.holds;
        EXPECT_EQ(run.answer, holds ? CountOrOutcome(c.bits) : CountOrOutcome(Outcome::OutOfRange));
        EXPECT_EQ(PassChoice::Refused(), !holds);
        EXPECT_EQ(run.ran, std::vector<IntegerPass>{kept});
        EXPECT_FALSE(run.markAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PassRunner,
    ::testing::Values(
        RunnerCase{.name = "FitsAll", .bits = 40, .misreport = 7, .holds = IntegerPass::Machine64},
        RunnerCase{.name = "DoneAfterLeaving64",
                   .bits = 63,
                   .misreport = 7,
                   .holds = IntegerPass::Machine128},
        RunnerCase{.name = "NoResultAfterLeaving64",
                   .bits = 100,
                   .misreport = Outcome::NoResult,
                   .holds = IntegerPass::Machine128},
        RunnerCase{.name = "NoVertexOrderAfterLeaving64",
                   .bits = 64,
                   .misreport = Outcome::NoVertexOrder,
                   .holds = IntegerPass::Machine128},
        RunnerCase{.name = "DoneAfterLeaving128",
                   .bits = 127,
                   .misreport = 7,
                   .holds = IntegerPass::Exact},
        RunnerCase{.name = "NoResultAfterLeaving128",
                   .bits = 200,
                   .misreport = Outcome::NoResult,
                   .holds = IntegerPass::Exact},
        RunnerCase{.name = "OutOfRangeAfterLeaving128",
                   .bits = 130,
                   .misreport = Outcome::OutOfRange,
                   .holds = IntegerPass::Exact}),
    [](const ::testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.name); });

// The one question a calculation asks of its pass: exact integers always hold; a machine pass
// holds until a number leaves it.
TEST(PassHolds, FollowsTheMarkOnMachineIntegersOnly) {
    OverflowMark::ClearOverflow();
    EXPECT_TRUE(PassHolds<Checked64>());
    EXPECT_TRUE(PassHolds<Checked128>());
    const Checked64 wrapped = Checked64(INT64_MAX) + 1;
    EXPECT_LT(wrapped, 0);
    EXPECT_FALSE(PassHolds<Checked64>());
    EXPECT_FALSE(PassHolds<Checked128>());  // one mark for both widths
    EXPECT_TRUE(PassHolds<ExactInteger>());
    OverflowMark::ClearOverflow();
}

}  // namespace
