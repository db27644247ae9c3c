#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchQuivers.h"
#include "engine/Decomposition.h"
#include "engine/ExactPerpendicular.h"
#include "engine/IntegerPass.h"
#include "engine/Quiver.h"
#include "support/ExactReference.h"
#include "support/RandomQuiver.h"

// The engine against the exact literal references of tests/support/ExactReference.h, on random
// quivers with shuffled numbering, on many parallel arrows and on seven-digit entries (the shapes
// that drive the engine into its 128-bit and exact passes), and on the benchmarks' inputs where
// the references finish in seconds: the generic decomposition, both perpendicular categories of
// a decomposition and of single vectors, and the generic locally semi-simple decomposition must
// be the very lists the definitions give, or fail where they do not fit the engine's 32 bits.

namespace {

namespace ref = reference;

ref::Vector ToReference(const DimensionVector& v, int n) {
    ref::Vector out;
    for (int e = 0; e < n; ++e) {
        out.emplace_back(v[e]);
    }
    return out;
}

ref::Vector ToReference(const ExactVector& v, int n) {
    ref::Vector out;
    for (int e = 0; e < n; ++e) {
        out.push_back(v[e].Big());
    }
    return out;
}

ref::List ListOf(const Decomposition& d, int n) {
    ref::List list;
    for (int k = 0; k < d.m_vectorCount; ++k) {
        list.push_back({ToReference(d.m_vectors[k], n), d.m_multiplicities[k]});
    }
    return list;
}

ref::Matrix RowsOf(const std::vector<ExactVector>& vectors, int n) {
    ref::Matrix rows;
    for (const ExactVector& v : vectors) {
        rows.push_back(ToReference(v, n));
    }
    return rows;
}

bool Fits32(const ref::Integer& value) {
    return value >= INT_MIN && value <= INT_MAX;
}
bool Fits32(const ref::List& list) {
    for (const ref::Summand& s : list) {
        if (!Fits32(s.multiplicity)) {
            return false;
        }
        for (const ref::Integer& e : s.vector) {
            if (!Fits32(e)) {
                return false;
            }
        }
    }
    return true;
}

// The shapes of the random inputs: vertices, parallel arrows per pair, entries below `bound`.
struct Shape {
    const char* name;
    int fewest, most, mostParallel, bound, trials;
    unsigned seed;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

const Shape kShapes[] = {
    {.name = "Small",
     .fewest = 2,
     .most = 7,
     .mostParallel = 3,
     .bound = 6,
     .trials = 300,
     .seed = 11},
    {.name = "Wide",
     .fewest = 8,
     .most = 12,
     .mostParallel = 2,
     .bound = 4,
     .trials = 40,
     .seed = 12},
    {.name = "ManyParallel",
     .fewest = 2,
     .most = 5,
     .mostParallel = 300,
     .bound = 4,
     .trials = 150,
     .seed = 13},
    {.name = "SevenDigits",
     .fewest = 2,
     .most = 4,
     .mostParallel = 3,
     .bound = 10000000,
     .trials = 150,
     .seed = 14},
    {.name = "ParallelAndLarge",
     .fewest = 2,
     .most = 4,
     .mostParallel = 40,
     .bound = 1000,
     .trials = 150,
     .seed = 15},
    {.name = "LongParallel",
     .fewest = 6,
     .most = 12,
     .mostParallel = 300,
     .bound = 3,
     .trials = 40,
     .seed = 16},
};

// One quiver and dimension vector through every calculation, each compared with its reference.
// Returns the widest integer pass the engine needed for it.
IntegerPass ExpectAsReference(Quiver& q, const DimensionVector& dim) {
    const PassChoice watch(IntegerPass::Machine64, true);
    const int n = q.m_vertexCount;
    const ref::Matrix count = ref::CountsOf(q);
    const std::vector<int> order = ref::OrderOf(q);
    Decomposition generic;
    generic.Reset(n);
    generic.m_target = dim;
    const CountOrOutcome found = q.GenericDecomposition(generic);
    const std::optional<ref::List> expected =
        ref::GenericDecomposition(count, order, ToReference(dim, n));
    EXPECT_TRUE(expected.has_value());
    if (!expected) {
        return PassChoice::Widest();
    }
    if (!Fits32(*expected)) {
        EXPECT_EQ(found.outcome, Outcome::OutOfRange) << ref::Text(*expected);
        return PassChoice::Widest();
    }
    EXPECT_TRUE(found.Done());
    EXPECT_EQ(ref::Text(ListOf(generic, n)), ref::Text(*expected));
    if (!found.Done()) {
        return PassChoice::Widest();
    }
    const ref::List list = ListOf(generic, n);
    ref::Matrix summands;
    for (const ref::Summand& s : list) {
        summands.push_back(s.vector);
    }

    // Both categories of the decomposition, and the right one of the left one (as the locally
    // semi-simple decomposition takes them).
    for (const Side side : {Side::Right, Side::Left}) {
        SCOPED_TRACE(side == Side::Right ? "right category" : "left category");
        std::vector<ExactVector> objects;
        const CountOrOutcome outcome = ExactPerpendicularCategory(q, side, generic, objects);
        const std::optional<ref::Matrix> category =
            ref::Category(count, order, side == Side::Right, summands);
        EXPECT_EQ(outcome.Done(), category.has_value());
        if (!outcome.Done() || !category) {
            continue;
        }
        EXPECT_EQ(ref::Text(RowsOf(objects, n)), ref::Text(*category));
        if (side == Side::Left) {
            std::vector<ExactVector> generated;
            const CountOrOutcome next =
                ExactPerpendicularCategory(q, Side::Right, objects, generated);
            const std::optional<ref::Matrix> expectedNext =
                ref::Category(count, order, true, *category);
            EXPECT_EQ(next.Done(), expectedNext.has_value());
            if (next.Done() && expectedNext) {
                EXPECT_EQ(ref::Text(RowsOf(generated, n)), ref::Text(*expectedNext));
            }
        }
    }

    // The category of each summand and of a unit vector on its own.
    ref::Matrix singles = summands;
    singles.push_back(ref::Unit(n, n / 2));
    for (const ref::Vector& d : singles) {
        bool fits = true;
        DimensionVector v{};
        for (int e = 0; e < n; ++e) {
            fits = fits && Fits32(d[e]);
            v[e] = fits ? static_cast<int>(d[e].get_si()) : 0;
        }
        if (!fits) {
            continue;
        }
        for (const Side side : {Side::Right, Side::Left}) {
            SCOPED_TRACE(ref::Text(d) + (side == Side::Right ? " right" : " left"));
            Decomposition record;
            record.Reset(n);
            record.m_target = v;
            const CountOrOutcome outcome = q.PerpendicularOfVector(side, record);
            const std::optional<ref::Matrix> objects =
                ref::OfVector(count, order, side == Side::Right, d);
            if (!objects) {
                EXPECT_FALSE(outcome.Done());
                continue;
            }
            ref::List asList;
            for (const ref::Vector& o : *objects) {
                asList.push_back({o, 1});
            }
            if (!Fits32(asList)) {
                EXPECT_EQ(outcome.outcome, Outcome::OutOfRange);
                continue;
            }
            EXPECT_TRUE(outcome.Done());
            ref::Matrix rows;
            for (int k = 0; k < record.m_vectorCount; ++k) {
                rows.push_back(ToReference(record.m_vectors[k], n));
            }
            EXPECT_EQ(ref::Text(rows), ref::Text(*objects));
        }
    }

    // The generic locally semi-simple decomposition of the list.
    Decomposition ss = generic;
    const CountOrOutcome ssOutcome = q.GenericSSDecomposition(ss);
    const std::optional<ref::SemiSimple> expectedSS = ref::GenericSS(count, order, list);
    SCOPED_TRACE("generic ss");
    if (!expectedSS) {
        EXPECT_FALSE(ssOutcome.Done());
    } else if (!Fits32(expectedSS->largest)) {
        EXPECT_TRUE(!ssOutcome.Done() || ref::Text(ListOf(ss, n)) == ref::Text(expectedSS->list));
    } else {
        EXPECT_EQ(ssOutcome, CountOrOutcome(expectedSS->result));
        EXPECT_EQ(ref::Text(ListOf(ss, n)), ref::Text(expectedSS->list));
    }
    return PassChoice::Widest();
}

class AsReference : public testing::TestWithParam<Shape> {};

TEST_P(AsReference, OnRandomQuivers) {
    const Shape& shape = GetParam();
    std::mt19937 random(shape.seed);
    int beyond64 = 0;
    for (int trial = 0; trial < shape.trials; ++trial) {
        Quiver q;
        AddRandomQuiver(random, shape.fewest, shape.most, q, shape.mostParallel);
        DimensionVector dim{};
        for (int e = 0; e < q.m_vertexCount; ++e) {
            // Half the entries small, so that seven-digit ones meet small ones.
            const unsigned bound = random() % 2 == 0 ? 4u : static_cast<unsigned>(shape.bound);
            dim[e] = static_cast<int>(random() % bound);
        }
        std::string arrows;
        for (int i = 0; i < q.m_vertexCount; ++i) {
            for (const int head : q.Heads(i)) {
                arrows += std::to_string(i + 1) + ">" + std::to_string(head + 1) + ",";
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial) + " arrows " + arrows.substr(0, 300) +
                     " dim " + ref::Text(ToReference(dim, q.m_vertexCount)));
        beyond64 += ExpectAsReference(q, dim) != IntegerPass::Machine64 ? 1 : 0;
        if (HasFailure()) {
            return;
        }
    }
    RecordProperty("beyond64", beyond64);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AsReference, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

// Many more generic decompositions alone, with larger entries: the merges' shortcuts (the
// closed forms of the Kronecker decomposition, the block reflections) meet rarer lists here.
TEST(AsReference, GenericDecompositionsOfManyVectors) {
    std::mt19937 random(17);
    for (int trial = 0; trial < 2000 && !HasFailure(); ++trial) {
        Quiver q;
        AddRandomQuiver(random, 2, 7, q, 3);
        const int n = q.m_vertexCount;
        Decomposition d;
        d.Reset(n);
        for (int e = 0; e < n; ++e) {
            d.m_target[e] = static_cast<int>(random() % (trial % 2 == 0 ? 40u : 8u));
        }
        ASSERT_TRUE(q.GenericDecomposition(d).Done());
        const std::optional<ref::List> expected = ref::GenericDecomposition(
            ref::CountsOf(q), ref::OrderOf(q), ToReference(d.m_target, n));
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(ref::Text(ListOf(d, n)), ref::Text(*expected)) << "trial " << trial;
    }
}

// The inputs above reach every pass, so the comparisons cover the 128-bit and exact ones: the
// random shapes with many parallel arrows the first two, the 30-vertex benchmark input with
// seven-digit entries all three.
TEST(AsReference, InputsReachEveryPass) {
    int reached[3] = {0, 0, 0};
    const auto categories = [&](Quiver& q, const Decomposition& d) {
        const PassChoice watch(IntegerPass::Machine64, true);
        for (const Side side : {Side::Right, Side::Left}) {
            std::vector<ExactVector> objects;
            ExactPerpendicularCategory(q, side, d, objects);
        }
        ++reached[static_cast<int>(PassChoice::Widest())];
    };
    for (const Shape& shape : {kShapes[2], kShapes[4], kShapes[5]}) {
        std::mt19937 random(shape.seed);
        for (int trial = 0; trial < shape.trials; ++trial) {
            Quiver q;
            AddRandomQuiver(random, shape.fewest, shape.most, q, shape.mostParallel);
            Decomposition d;
            if (DecomposeRandomVector(random, shape.bound, q, d).Done()) {
                categories(q, d);
            }
        }
    }
    EXPECT_GT(reached[0], 0);
    EXPECT_GT(reached[1], 0);
    CvorlanDoc doc;
    bench::Random30(doc);
    Decomposition d;
    d.Reset(doc.m_quiver->m_vertexCount);
    d.m_target = doc.m_dim;
    ASSERT_TRUE(doc.m_quiver->GenericDecomposition(d).Done());
    categories(*doc.m_quiver, d);
    EXPECT_GT(reached[2], 0);
}

// The benchmarks' inputs whose references finish in about two seconds at most (the others hold
// 30-vertex quivers with full rows, where a literal category takes from 3 seconds to minutes).
class BenchmarkAsReference : public testing::TestWithParam<const char*> {};

TEST_P(BenchmarkAsReference, SameResults) {
    for (const bench::NamedQuiver& named : bench::AllQuivers()) {
        if (std::string(named.name) != GetParam()) {
            continue;
        }
        CvorlanDoc doc;
        named.build(doc);
        ExpectAsReference(*doc.m_quiver, doc.m_dim);
        return;
    }
    FAIL() << "no benchmark input " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Inputs, BenchmarkAsReference,
                         testing::Values("E8", "AffineD4", "AffineE6", "Kronecker2", "Kronecker3",
                                         "Kronecker300", "Wild3", "Kronecker216Left",
                                         "Kronecker216Right", "Kronecker300Right", "Random30",
                                         "ClimbedForGenericSS", "ClimbedForGenericSS4", "A30",
                                         "D30", "FifteenPairs", "FoldedPath40"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
