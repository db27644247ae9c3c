#pragma once

#include <random>
#include <utility>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/Quiver.h"

// The random quivers of the property tests: `fewest` to `most` vertices (drawn first), numbered
// in a random order (drawn next), then for each pair of places i < j in that order none (half of
// the time) or 1 to `mostParallel` arrows from the vertex at place j to the one at place i. The
// arrows follow the places, so there is never an oriented cycle, and they run from higher to
// lower numbers or the other way, so the sinks-first order is any order, not the numbering. The
// same seed gives the same quivers on every platform (std::mt19937 is fully specified, and the
// shuffle is written out).
inline void AddRandomQuiver(std::mt19937& random, int fewest, int most, Quiver& q,
                            int mostParallel = 2) {
    const int n = fewest + static_cast<int>(random() % static_cast<unsigned>(most - fewest + 1));
    for (int i = 0; i < n; ++i) {
        q.AddVertex();
    }
    std::vector<int> place(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        place[i] = i;
    }
    for (int i = n - 1; i > 0; --i) {
        std::swap(place[i], place[random() % static_cast<unsigned>(i + 1)]);
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const bool none = random() % 2 == 0;
            const int count =
                none ? 0 : 1 + static_cast<int>(random() % static_cast<unsigned>(mostParallel));
            for (int k = 0; k < count && q.ArrowCount(place[j]) < kMaxArrowsPerVertex; ++k) {
                q.AddArrow(place[j], place[i]);
            }
        }
    }
}

// A random dimension vector on q (entries 0 to bound-1, drawn vertex by vertex) as the target of
// `d`, reset for q's vertices, and its generic decomposition.
inline CountOrOutcome DecomposeRandomVector(std::mt19937& random, int bound, Quiver& q,
                                            Decomposition& d) {
    const int n = q.m_vertexCount;
    d.Reset(n);
    for (int i = 0; i < n; ++i) {
        d.m_target[i] = static_cast<int>(random() % static_cast<unsigned>(bound));
    }
    return q.GenericDecomposition(d);
}
