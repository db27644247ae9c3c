#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bench/BenchQuivers.h"
#include "engine/Decomposition.h"
#include "engine/ExactPerpendicular.h"
#include "engine/IntegerPass.h"
#include "engine/Quiver.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"

// The integer passes give one answer: every calculation on arrow counts runs on the same input
// kept in the 64-bit pass, kept in the 128-bit pass, kept in the exact pass, started in the
// 128-bit one and left to widen, and as the programs run it; where a narrow pass does not refuse
// the input, its answer is the exact pass's, to the digit. The inputs are random quivers, the
// benchmarks' inputs and pairs of inputs one arrow apart on either side of each pass's limit.

// Readable names of the passes in test names and messages (found beside the enum).
void PrintTo(IntegerPass pass, std::ostream* out) {
    *out << (pass == IntegerPass::Machine64    ? "64-bit"
             : pass == IntegerPass::Machine128 ? "128-bit"
                                               : "exact");
}

namespace {

std::string OutcomeText(const CountOrOutcome& outcome) {
    return outcome.Done() ? "" : "failed " + std::to_string(static_cast<int>(outcome.outcome));
}

std::string ExactText(const std::vector<ExactVector>& vectors, int n) {
    std::string text;
    for (const ExactVector& v : vectors) {
        text += "(";
        for (int e = 0; e < n; ++e) {
            text += (e ? "," : "") + v[e].ToDecimal();
        }
        text += ")";
    }
    return text;
}

// One calculation's answer under a pass choice, and whether the choice refused it.
struct Answer {
    std::string text;
    bool refused = false;
};

// The calculations of the programs on one input, each under its own choice of passes.
std::vector<Answer> AnswersIn(Quiver& q, const DimensionVector& dim, IntegerPass first,
                              bool widen) {
    const int n = q.m_vertexCount;
    std::vector<Answer> answers;
    Decomposition generic;
    {
        const PassChoice choice(first, widen);
        generic.Reset(n);
        generic.m_target = dim;
        const CountOrOutcome found = q.GenericDecomposition(generic);
        answers.push_back({OutcomeText(found) + ListText(generic, n), PassChoice::Refused()});
    }
    // The later calculations start from the exact pass's decomposition, so that each compares
    // one calculation and not what an earlier one refused.
    {
        const PassChoice exact(IntegerPass::Exact, false);
        generic.Reset(n);
        generic.m_target = dim;
        q.GenericDecomposition(generic);
    }
    for (const Side side : {Side::Right, Side::Left}) {
        const PassChoice choice(first, widen);
        std::vector<ExactVector> objects, generated;
        const CountOrOutcome found = ExactPerpendicularCategory(q, side, generic, objects);
        std::string text = OutcomeText(found) + ExactText(objects, n);
        if (side == Side::Left && found.Done()) {
            const CountOrOutcome next =
                ExactPerpendicularCategory(q, Side::Right, objects, generated);
            text += " then " + OutcomeText(next) + ExactText(generated, n);
        }
        answers.push_back({text, PassChoice::Refused()});
    }
    for (int k = 0; k <= generic.m_vectorCount && k < kVectorSize; ++k) {
        for (const Side side : {Side::Right, Side::Left}) {
            const PassChoice choice(first, widen);
            Decomposition record;
            record.Reset(n);
            record.m_target = k < generic.m_vectorCount ? generic.m_vectors[k] : dim;
            const CountOrOutcome found = q.PerpendicularOfVector(side, record);
            answers.push_back({OutcomeText(found) + VectorsText(record, n), PassChoice::Refused()});
        }
    }
    {
        const PassChoice choice(first, widen);
        Decomposition ss = generic;
        const CountOrOutcome found = q.GenericSSDecomposition(ss);
        answers.push_back({OutcomeText(found) + ListText(ss, n), PassChoice::Refused()});
    }
    return answers;
}

// Counts of answers a pass kept to itself gave (the others it refused).
struct Kept {
    int machine64 = 0, machine128 = 0;
};

void ExpectOneAnswer(Quiver& q, const DimensionVector& dim, Kept& kept) {
    const std::vector<Answer> exact = AnswersIn(q, dim, IntegerPass::Exact, false);
    const std::vector<Answer> usual = AnswersIn(q, dim, IntegerPass::Machine64, true);
    const std::vector<Answer> from128 = AnswersIn(q, dim, IntegerPass::Machine128, true);
    const std::vector<Answer> only64 = AnswersIn(q, dim, IntegerPass::Machine64, false);
    const std::vector<Answer> only128 = AnswersIn(q, dim, IntegerPass::Machine128, false);
    for (std::size_t c = 0; c < exact.size(); ++c) {
        SCOPED_TRACE("calculation " + std::to_string(c));
        EXPECT_FALSE(exact[c].refused);
        EXPECT_EQ(usual[c].text, exact[c].text);
        EXPECT_EQ(from128[c].text, exact[c].text);
        if (!only64[c].refused) {
            EXPECT_EQ(only64[c].text, exact[c].text);
            ++kept.machine64;
        }
        if (!only128[c].refused) {
            EXPECT_EQ(only128[c].text, exact[c].text);
            ++kept.machine128;
        }
        // What fits 64 bits fits 128.
        EXPECT_TRUE(only64[c].refused || !only128[c].refused);
    }
}

struct Shape {
    const char* name;
    int fewest, most, mostParallel, bound, trials;
    unsigned seed;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

class PassEquivalence : public testing::TestWithParam<Shape> {};

TEST_P(PassEquivalence, OnRandomQuivers) {
    const Shape& shape = GetParam();
    std::mt19937 random(shape.seed);
    Kept kept;
    for (int trial = 0; trial < shape.trials && !HasFailure(); ++trial) {
        Quiver q;
        AddRandomQuiver(random, shape.fewest, shape.most, q, shape.mostParallel);
        DimensionVector dim{};
        for (int e = 0; e < q.m_vertexCount; ++e) {
            dim[e] = static_cast<int>(random() % static_cast<unsigned>(shape.bound));
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        ExpectOneAnswer(q, dim, kept);
    }
    EXPECT_GT(kept.machine64, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PassEquivalence,
                         testing::Values(Shape{.name = "Small",
                                               .fewest = 2,
                                               .most = 7,
                                               .mostParallel = 3,
                                               .bound = 6,
                                               .trials = 150,
                                               .seed = 21},
                                         Shape{.name = "ManyParallel",
                                               .fewest = 2,
                                               .most = 6,
                                               .mostParallel = 300,
                                               .bound = 4,
                                               .trials = 100,
                                               .seed = 22},
                                         Shape{.name = "SevenDigits",
                                               .fewest = 2,
                                               .most = 5,
                                               .mostParallel = 40,
                                               .bound = 10000000,
                                               .trials = 100,
                                               .seed = 23},
                                         Shape{.name = "LongParallel",
                                               .fewest = 8,
                                               .most = 16,
                                               .mostParallel = 300,
                                               .bound = 3,
                                               .trials = 40,
                                               .seed = 24}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

class PassEquivalenceOnBenchmarks : public testing::TestWithParam<bench::NamedQuiver> {};

TEST_P(PassEquivalenceOnBenchmarks, OneAnswer) {
    CvorlanDoc doc;
    GetParam().build(doc);
    Kept kept;
    ExpectOneAnswer(*doc.m_quiver, doc.m_dim, kept);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PassEquivalenceOnBenchmarks,
                         testing::ValuesIn(bench::AllQuivers()),
                         [](const testing::TestParamInfo<bench::NamedQuiver>& info) {
                             return std::string(info.param.name);
                         });

// A path 0 -> 1 -> ... -> length with 300 arrows on each step but the last, which has `last`
// arrows, and the dimension vector (1, 300, 0, ...), a real Schur root whose categories the
// engine computes in full: path counts, images and forms grow by a factor of up to 300 per
// vertex, so that one more arrow moves the calculation over a pass's limit.
void Path(int length, int last, Quiver& q) {
    for (int i = 0; i <= length; ++i) {
        q.AddVertex();
    }
    for (int i = 0; i < length; ++i) {
        for (int k = 0; k < (i + 1 == length ? last : 300); ++k) {
            q.AddArrow(i, i + 1);
        }
    }
}

DimensionVector RealRoot() {
    DimensionVector dim{};
    dim[0] = 1;
    dim[1] = 300;
    return dim;
}

// Whether some calculation of the programs on the path needs more than `pass`.
bool Leaves(IntegerPass pass, int length, int last) {
    Quiver q;
    Path(length, last, q);
    for (const Answer& a : AnswersIn(q, RealRoot(), pass, false)) {
        if (a.refused) {
            return true;
        }
    }
    return false;
}

// For each machine pass, the shortest path that leaves it, and on it the two counts of the last
// step one apart of which the smaller stays in the pass and the larger leaves it (found by
// bisection): both give the exact pass's answers in every pass that does not refuse them.
class AtPassLimit : public testing::TestWithParam<IntegerPass> {};

TEST_P(AtPassLimit, OneArrowEitherSide) {
    const IntegerPass pass = GetParam();
    int length = 2;
    while (length < kMaxVertices - 1 && !Leaves(pass, length, 300)) {
        ++length;
    }
    ASSERT_TRUE(Leaves(pass, length, 300)) << "no path leaves the pass";
    int inside = 0;  // a path one step shorter stays inside
    int outside = 300;
    while (outside - inside > 1) {
        const int middle = (inside + outside) / 2;
        (Leaves(pass, length, middle) ? outside : inside) = middle;
    }
    SCOPED_TRACE("length " + std::to_string(length) + ", last step " + std::to_string(inside) +
                 " / " + std::to_string(outside) + " arrows");
    RecordProperty("limit", "length " + std::to_string(length) + ", last step " +
                                std::to_string(inside) + " / " + std::to_string(outside));
    EXPECT_FALSE(Leaves(pass, length, inside));
    for (const int last : {inside, outside}) {
        if (last == 0) {
            continue;
        }
        Quiver q;
        Path(length, last, q);
        Kept kept;
        ExpectOneAnswer(q, RealRoot(), kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, AtPassLimit,
                         testing::Values(IntegerPass::Machine64, IntegerPass::Machine128),
                         [](const testing::TestParamInfo<IntegerPass>& info) {
                             return std::string(info.param == IntegerPass::Machine64 ? "Bits64"
                                                                                     : "Bits128");
                         });

// The choice itself: kept in a pass that is too narrow, a calculation answers OutOfRange and
// says so; the choice ends with its scope.
TEST(PassChoice, RefusesToLeaveThePassItKeeps) {
    Quiver q;
    Path(12, 300, q);
    Decomposition generic;
    generic.Reset(13);
    generic.m_target = RealRoot();
    ASSERT_TRUE(q.GenericDecomposition(generic).Done());
    std::vector<ExactVector> objects;
    {
        const PassChoice only64(IntegerPass::Machine64, false);
        EXPECT_EQ(ExactPerpendicularCategory(q, Side::Right, generic, objects),
                  CountOrOutcome(Outcome::OutOfRange));
        EXPECT_TRUE(PassChoice::Refused());
    }
    EXPECT_FALSE(PassChoice::Refused());
    EXPECT_TRUE(ExactPerpendicularCategory(q, Side::Right, generic, objects).Done());
}

}  // namespace
