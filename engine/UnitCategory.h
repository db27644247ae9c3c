#pragma once

// The perpendicular category of a unit vector on arrow counts, in closed form.
// Internal to the engine: included by PerpendicularOfVector.h.

#include <array>
#include <bit>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/DecompositionList.h"
#include "engine/IntegerPasses.h"
#include "engine/Outcome.h"
#include "engine/PathCounts.h"

namespace calc {

// The category of the unit vector at k in closed form: the quiver without k, with the paths
// through k as arrows. Its simple object at v is the unit vector at v with the count of arrows
// k->v (v->k, left) at k. The objects come in the order the decompositions of the t_i collect
// the projective (injective) objects P'_v that settle into them: P'_v at v, except that the
// P'_j of the neighbours j > k of k come with t_k, the sum of count * P'_j over the neighbours,
// in the order of its generic decomposition. Fails where that decomposition does.
template <class Int>
CountOrOutcome UnitCategory(const ArrowCounts<Int>& q, bool right, int k,
                            std::vector<VectorOf<Int>>& out) {
    using Vector = VectorOf<Int>;
    using Support = typename ArrowCounts<Int>::Support;
    const int n = q.m_n;
    const Support neighbours = right ? q.m_headSupport[k] : q.m_tailSupport[k];
    const Support after = neighbours & ~((Support{2} << k) - 1);
    std::array<int, kVectorSize> firstAfter{};  // the neighbours after k, in the order they come
    int afterCount = 0;
    if (std::popcount(after) == 1) {
        firstAfter[afterCount++] = std::countr_zero(after);
    } else if (after != 0) {
        const PathCounts<Int> paths(q, right);
        Vector t = paths.Row(k);
        Vector unit{};
        unit[k] = 1;
        const Int c = right ? q.Form(unit, t) : q.Form(t, unit);
        t[k] -= c;
        WorkList<Int> list(q);
        const CountOrOutcome decomposed = GenericDecomposition<Int>(q, t, list);
        if (!decomposed.Done()) {
            return decomposed;
        }
        // P'_j is the one whose support has j furthest from the sinks (sources, left).
        Support listed = 0;
        for (int s = 0; s < decomposed.count; ++s) {
            int top = -1;
            for (int v = 0; v < n; ++v) {
                if (v != k && list.Vector(s)[v] != 0 &&
                    (top < 0 || (paths.Position(v) > paths.Position(top)) == right)) {
                    top = v;
                }
            }
            if (top > k && (after >> top & 1) != 0 && (listed >> top & 1) == 0) {
                listed |= Support{1} << top;
                firstAfter[afterCount++] = top;
            }
        }
        if (listed != after) {
            return Outcome::NoResult;  // not the decomposition the category has
        }
    }
    const auto simple = [&](int v) {
        Vector object{};
        object[v] = 1;
        object[k] = right ? q.m_count[k][v] : q.m_count[v][k];
        return object;
    };
    out.clear();
    out.reserve(static_cast<std::size_t>(n - 1));
    for (int v = 0; v < k; ++v) {
        out.push_back(simple(v));
    }
    for (int a = 0; a < afterCount; ++a) {
        out.push_back(simple(firstAfter[a]));
    }
    for (int v = k + 1; v < n; ++v) {
        if ((after >> v & 1) == 0) {
            out.push_back(simple(v));
        }
    }
    return n - 1;
}

}  // namespace calc
