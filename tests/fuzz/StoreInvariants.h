#pragma once

#include <array>

#include "FuzzCheck.h"
#include "engine/Quiver.h"

// What every quiver store built through AddVertex, AddArrow, RemoveArrow and RemoveVertex keeps:
// at most 30 vertices; each row holds its arrows in its first slots, heads in range and never
// the row's own vertex; rows beyond the last vertex are empty (AddVertex reuses them as they
// are); and the vertex order names every vertex once, every arrow's head before its tail.
inline void CheckStore(const Quiver& q) {
    const int n = q.m_vertexCount;
    Require(n >= 0 && n <= kMaxVertices, "vertex count within 0 to 30");
    for (int i = 0; i < kVectorSize; ++i) {
        bool ended = i >= n;
        for (int s = 0; s < kMaxArrowsPerVertex; ++s) {
            const int head = q.m_arrows[i][s];
            if (ended) {
                Require(head == -1, "no arrow after a row's first empty slot or beyond the rows");
            } else if (head < 0) {
                Require(head == -1, "an empty slot holds -1");
                ended = true;
            } else {
                Require(head < n, "arrow head names a vertex");
                Require(head != i, "no loop");
            }
        }
    }

    std::array<int, kVectorSize> position;
    position.fill(-1);
    int count = 0;
    for (const IndexNode* node = q.m_vertexList.get(); node; node = node->m_next.get()) {
        const int v = node->m_index;
        Require(count < n, "vertex order no longer than the vertex count");
        Require(v >= 0 && v < n, "vertex order names vertices only");
        Require(position[v] < 0, "vertex order names each vertex once");
        position[v] = count++;
    }
    Require(count == n, "vertex order names every vertex");
    for (int i = 0; i < n; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && q.m_arrows[i][s] >= 0; ++s) {
            Require(position[q.m_arrows[i][s]] < position[i],
                    "arrow head before its tail in order");
        }
    }
}
