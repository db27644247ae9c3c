#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"
#include "support/StepByStep.h"

// The engine's shortcuts (a reflection through a block of vectors in one sweep, reflections in
// closed form, kept vectors keeping their forms) must give the very same lists as the generic
// decomposition taken literally.

namespace {

void ExpectSameAsStepByStep(Quiver& q, const std::vector<int>& target) {
    Decomposition d;
    d.Reset(q.m_vertexCount);
    for (std::size_t i = 0; i < target.size(); ++i) {
        d.m_target[i] = target[i];
    }
    ASSERT_TRUE(q.GenericDecomposition(d).Done());
    const auto expected = StepByStep(q).Decompose(Vector(target.begin(), target.end()));
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(ListText(d, q.m_vertexCount), Text(*expected));
}

TEST(StepByStepDecomposition, RandomQuivers) {
    std::mt19937 random(2026);
    for (int trial = 0; trial < 1500; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 2, 7, q);
        std::vector<int> target;
        for (int i = 0; i < q.m_vertexCount; ++i) {
            target.push_back(static_cast<int>(random() % 40));
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        ExpectSameAsStepByStep(q, target);
    }
}

// Sources with many arrows into every one of a block of sinks, large sink entries: vectors are
// reflected through the whole block again and again, in both directions, and a neighbour's
// multiplicity sometimes runs out exactly.
TEST(StepByStepDecomposition, SourcesIntoBlocksOfSinks) {
    std::mt19937 random(14);
    for (int trial = 0; trial < 300; ++trial) {
        const int sources = 1 + static_cast<int>(random() % 3);
        const int sinks = 2 + static_cast<int>(random() % 7);
        const int arrows = 1 + static_cast<int>(random() % 6);
        Quiver q;
        for (int i = 0; i < sources + sinks; ++i) {
            q.AddVertex();
        }
        for (int s = 0; s < sources; ++s) {
            for (int t = sources; t < sources + sinks; ++t) {
                // Now and then one arrow fewer, so that the block is not quite uniform.
                const int count = arrows - (random() % 5 == 0 ? 1 : 0);
                for (int k = 0; k < count; ++k) {
                    q.AddArrow(s, t);
                }
            }
        }
        std::vector<int> target;
        for (int s = 0; s < sources; ++s) {
            target.push_back(1 + static_cast<int>(random() % 12));
        }
        const int base = 1 + static_cast<int>(random() % 3000);
        for (int t = 0; t < sinks; ++t) {
            target.push_back(base + static_cast<int>(random() % 3));
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        ExpectSameAsStepByStep(q, target);
    }
}

}  // namespace
