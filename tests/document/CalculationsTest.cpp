#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "document/Calculations.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"

namespace {

TEST(CalculationTable, EveryNameFindsItsOwnRow) {
    std::set<std::string> names;
    for (const CalculationEntry& entry : kCalculations) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        ASSERT_NE(FindCalculation(entry.name), nullptr) << entry.name;
        EXPECT_EQ(FindCalculation(entry.name)->calculation, entry.calculation);
        EXPECT_STREQ(EntryOf(entry.calculation).name, entry.name);
    }
    EXPECT_EQ(FindCalculation("Generic"), nullptr);
    EXPECT_EQ(FindCalculation(""), nullptr);
}

// The structured results that the window's lines, the calculator's JSON and the Python module
// are all built from.
TEST(Calculate, GivesTheOutcomeAndItsValues) {
    struct Case {
        const char* name;
        int vertices;
        std::string arrows;  // vertices numbered from 1
        DimensionVector dim;
        Calculation calculation;
        CalculationOutcome outcome;
        std::string list;  // ListText of the summands, VectorsText of the simple objects
        std::string real;  // one letter per vector: r real, i imaginary
    };
    const Case cases[] = {
        {.name = "3-Kronecker (2,7)",
         .vertices = 2,
         .arrows = "1>2,1>2,1>2",
         .dim = Vec({2, 7}),
         .calculation = Calculation::GenericDecomposition,
         .outcome = CalculationOutcome::Summands,
         .list = "(1,3)x2 (0,1)x1",
         .real = "rr"},
        {.name = "Kronecker (2,2) is imaginary",
         .vertices = 2,
         .arrows = "1>2,1>2",
         .dim = Vec({2, 2}),
         .calculation = Calculation::GenericDecomposition,
         .outcome = CalculationOutcome::Summands,
         .list = "(1,1)x2",
         .real = "i"},
        {.name = "A2 locally semi-simple",
         .vertices = 2,
         .arrows = "1>2",
         .dim = Vec({1, 2}),
         .calculation = Calculation::GenericSS,
         .outcome = CalculationOutcome::Summands,
         .list = "(0,1)x2 (1,0)x1",
         .real = "rr"},
        {.name = "A3 right",
         .vertices = 3,
         .arrows = "1>2,2>3",
         .dim = Vec({1, 1, 0}),
         .calculation = Calculation::RightPerpendicular,
         .outcome = CalculationOutcome::Simples,
         .list = "(1,1,1) (0,1,0)",
         .real = ""},
        {.name = "A3 left",
         .vertices = 3,
         .arrows = "1>2,2>3",
         .dim = Vec({1, 1, 0}),
         .calculation = Calculation::LeftPerpendicular,
         .outcome = CalculationOutcome::Simples,
         .list = "(1,0,0) (0,0,1)",
         .real = ""},
        {.name = "Kronecker (1,1) left",
         .vertices = 2,
         .arrows = "1>2,1>2",
         .dim = Vec({1, 1}),
         .calculation = Calculation::LeftPerpendicular,
         .outcome = CalculationOutcome::NotPrehomogeneous,
         .list = "",
         .real = ""},
        {.name = "A2 (1,2) right",
         .vertices = 2,
         .arrows = "1>2",
         .dim = Vec({1, 2}),
         .calculation = Calculation::RightPerpendicular,
         .outcome = CalculationOutcome::Empty,
         .list = "",
         .real = ""},
    };
    for (const Case& c : cases) {
        Quiver q;
        ASSERT_TRUE(BuildQuiver(q, c.vertices, c.arrows)) << c.name;
        const CalculationResult result = Calculate(c.calculation, q, c.dim);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        if (c.outcome == CalculationOutcome::Summands) {
            EXPECT_EQ(ListText(result.list, c.vertices), c.list) << c.name;
        }
        if (c.outcome == CalculationOutcome::Simples) {
            EXPECT_EQ(VectorsText(result.simples, c.vertices), c.list) << c.name;
        }
        std::string real;
        for (int t = 0; c.outcome == CalculationOutcome::Summands && t < result.list.m_vectorCount;
             ++t) {
            real += result.real[t] ? 'r' : 'i';
        }
        EXPECT_EQ(real, c.real) << c.name;
    }
}

// Entries of 32 bits make a Tits form far beyond 64 bits; it comes back exact.
TEST(Calculate, TitsFormIsExactBeyondSixtyFourBits) {
    Quiver q;
    ASSERT_TRUE(BuildQuiver(q, 3, ""));
    const DimensionVector d = Vec({INT32_MAX, INT32_MAX, INT32_MAX});
    const CalculationResult result = Calculate(Calculation::TitsForm, q, d);
    EXPECT_EQ(result.outcome, CalculationOutcome::TitsForm);
    EXPECT_EQ(result.titsForm, 3 * static_cast<__int128>(INT32_MAX) * INT32_MAX);
}

}  // namespace

namespace {

bool SameResult(const CalculationResult& a, const CalculationResult& b, int n) {
    return a.outcome == b.outcome && a.titsForm == b.titsForm &&
           ListText(a.list, n) == ListText(b.list, n) && a.real == b.real &&
           VectorsText(a.simples, n) == VectorsText(b.simples, n);
}

// One batch line runs its commands on one CalculationsOfVector: each, in any order and repeated,
// gives what it gives alone.
TEST(CalculationsOfVector, GiveWhatEachCalculationGivesAlone) {
    Quiver q;
    ASSERT_TRUE(BuildQuiver(q, 4, "1>2,1>2,2>3,4>3,1>4"));
    const Calculation order[] = {Calculation::GenericSS,          Calculation::TitsForm,
                                 Calculation::RightPerpendicular, Calculation::GenericDecomposition,
                                 Calculation::LeftPerpendicular,  Calculation::TitsForm,
                                 Calculation::GenericSS};
    for (const DimensionVector& d : {Vec({1, 2, 3, 1}), Vec({2, 1, 0, 1}), Vec({0, 0, 0, 0})}) {
        CalculationsOfVector shared(q, d);
        for (const Calculation calculation : order) {
            EXPECT_TRUE(SameResult(shared.Run(calculation), Calculate(calculation, q, d), 4))
                << EntryOf(calculation).name;
        }
    }
}

}  // namespace

namespace {

// What the outcome names is the same: the rest of a kept result may hold an earlier one's.
bool SameNamedFields(const CalculationResult& kept, const CalculationResult& fresh, int n) {
    if (kept.outcome != fresh.outcome) {
        return false;
    }
    switch (fresh.outcome) {
        case CalculationOutcome::TitsForm:
            return kept.titsForm == fresh.titsForm;
        case CalculationOutcome::Summands:
            return ListText(kept.list, n) == ListText(fresh.list, n) &&
                   std::equal(fresh.real.begin(), fresh.real.begin() + fresh.list.m_vectorCount,
                              kept.real.begin());
        case CalculationOutcome::Simples:
            return VectorsText(kept.simples, n) == VectorsText(fresh.simples, n);
        default:
            return true;
    }
}

// Batch runs keep one result for every calculation of every line: on random quivers and
// vectors, in any order, each gives what the calculation gives alone, whatever the result held.
TEST(CalculationsOfVector, IntoAKeptResultGiveWhatEachGivesAlone) {
    std::mt19937 random(77);
    CalculationResult kept;
    for (int trial = 0; trial < 300; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 2, 8, q, 3);
        DimensionVector d{};
        for (int i = 0; i < q.m_vertexCount; ++i) {
            d[i] = static_cast<int>(random() % 6);
        }
        CalculationsOfVector shared(q, d);
        for (int k = 0; k < 3; ++k) {
            const Calculation calculation =
                kCalculations[random() % kCalculations.size()].calculation;
            shared.RunInto(calculation, kept);
            ASSERT_TRUE(SameNamedFields(kept, Calculate(calculation, q, d), q.m_vertexCount))
                << trial << " " << EntryOf(calculation).name;
        }
    }
}

}  // namespace
