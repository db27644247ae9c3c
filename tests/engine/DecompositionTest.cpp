/*
 * Fills a Decomposition by hand and checks what Reset clears and how Reorder moves vectors.
 * Numbered gives each slot a multiplicity and entries derived from its index, and Positions reads
 * those back to tell where each original slot ended up. List turns plain indices into the owned
 * node chain whose head Reorder receives.
 */
#include <gtest/gtest.h>

#include "support/QuiverBuilder.h"

namespace {

std::unique_ptr<IndexNode> List(std::initializer_list<int> indices) {
    std::unique_ptr<IndexNode> list;
    // tail is where the next append goes, so the order is kept. An empty initializer list never
    // enters the loop and returns null.
    std::unique_ptr<IndexNode>* tail = &list;
    for (const int i : indices) {
        tail = AppendIndex(tail, i);
    }
    return list;
}

// Vector i is (i, 10*i, ...) with multiplicity 100 + i, so every move is visible.
Decomposition Numbered(int n) {
    Decomposition d;
    d.Reset(n);
    for (int i = 0; i < n; ++i) {
        for (int e = 0; e < n; ++e) {
            d.m_vectors[i][e] = i + 10 * e;
        }
        d.m_multiplicities[i] = 100 + i;
    }
    d.m_vectorCount = n;
    return d;
}

// Which original vector sits at each index (read back from the multiplicities).
std::vector<int> Positions(const Decomposition& d, int n) {
    std::vector<int> positions;
    for (int i = 0; i < n; ++i) {
        positions.push_back(d.m_multiplicities[i] - 100);
        // Slot 4 starts with multiplicity 104 and entry 1 equal to 14, so 104 - 100 + 10 must
        // still match after a move.
        EXPECT_EQ(d.m_vectors[i][1], positions.back() + 10) << "vector and multiplicity apart";
    }
    return positions;
}

TEST(DecompositionReset, ZeroesEverything) {
    Decomposition d = Numbered(6);
    // Numbered leaves the target at zero, so it needs a value of its own for Reset to clear.
    d.m_target.fill(9);
    d.Reset(3);
    const Decomposition zero{};
    EXPECT_EQ(d.m_vertexCount, 3);
    EXPECT_EQ(d.m_vectorCount, 0);
    EXPECT_EQ(d.m_target, zero.m_target);
    EXPECT_EQ(d.m_vectors, zero.m_vectors);
    EXPECT_EQ(d.m_multiplicities, zero.m_multiplicities);
}

TEST(DecompositionReorder, PermutesTheNamedBlockOrRefusesTheList) {
    struct Case {
        std::initializer_list<int> list;
        std::vector<int> positions;
    };
    // positions[k] is the original index now at k: {3, 1, 2} names block 1 to 3, which then holds
    // 3, 1, 2. A refused list leaves 0 to 5 in place.
    const Case cases[] = {
        {{4, 2, 3, 5}, {0, 1, 4, 2, 3, 5}}, {{1, 0}, {1, 0, 2, 3, 4, 5}},
        {{3, 1, 2}, {0, 3, 1, 2, 4, 5}},    {{2}, {0, 1, 2, 3, 4, 5}},
        {{0, 2}, {0, 1, 2, 3, 4, 5}},   // gap
        {{1, 1}, {0, 1, 2, 3, 4, 5}},   // repeat
        {{6, 5}, {0, 1, 2, 3, 4, 5}},   // index n
        {{-1, 0}, {0, 1, 2, 3, 4, 5}},  // negative
        {{}, {0, 1, 2, 3, 4, 5}},       // empty list
    };
    for (const Case& c : cases) {
        Decomposition d = Numbered(6);
        const auto list = List(c.list);
        d.Reorder(list.get());
        EXPECT_EQ(Positions(d, 6), c.positions);
        EXPECT_EQ(d.m_vectorCount, 6);
    }
}

}  // namespace
