#pragma once

#include <random>

#include "engine/Decomposition.h"
#include "engine/Quiver.h"

// The random quivers of the property tests: `fewest` to `most` vertices (drawn first), then for
// each pair of vertices i < j (in that order) none, one or two arrows from j to i, none half of
// the time. Arrows run from higher to lower numbers, so there is never an oriented cycle. The
// same seed gives the same quivers on every platform (std::mt19937 is fully specified).
inline void AddRandomQuiver(std::mt19937& random, int fewest, int most, Quiver& q) {
    const int n = fewest + static_cast<int>(random() % static_cast<unsigned>(most - fewest + 1));
    for (int i = 0; i < n; ++i) {
        q.AddVertex();
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            for (int k = static_cast<int>(random() % 4) - 1; k > 0; --k) {
                q.AddArrow(j, i);
            }
        }
    }
}

// A random dimension vector on q (entries 0 to bound-1, drawn vertex by vertex) as the target of
// `d`, reset for q's vertices, and its generic decomposition.
inline Counted DecomposeRandomVector(std::mt19937& random, int bound, Quiver& q, Decomposition& d) {
    const int n = q.m_vertexCount;
    d.Reset(n);
    for (int i = 0; i < n; ++i) {
        d.m_target[i] = static_cast<int>(random() % static_cast<unsigned>(bound));
    }
    return q.GenericDecomposition(d);
}
