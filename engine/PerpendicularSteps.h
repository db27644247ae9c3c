#pragma once

// The steps of a perpendicular category on arrow counts, in the integers of either pass: path
// counts, the category of one vector, derived quivers, and one step of the chain of summands.
// Internal to the engine: included by GenericDecomposition.cpp and PerpendicularCategory.cpp.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/Decomposition.h"
#include "engine/DecompositionList.h"
#include "engine/ExactSolve.h"
#include "engine/ExactVector.h"
#include "engine/IntegerPasses.h"
#include "engine/Outcome.h"

namespace calc {

// Path counts from each vertex (from) or to each vertex, by the vertex order: rows[i][j] is the
// number of paths i->j (from) or j->i.
template <class Int, class Vector = std::array<Int, kVectorSize>>
std::vector<Vector> AllPaths(const ArrowCounts<Int>& q, bool from) {
    const int n = q.m_n;
    std::vector<Vector> rows(n);
    for (int v = 0; v < n; ++v) {
        Vector& paths = rows[v];
        paths[v] = 1;
        if (from) {
            // Tails stand after their heads: walk the order backwards, passing each final count on.
            for (int k = n - 1; k >= 0; --k) {
                const int i = q.m_order[k];
                if (paths[i] == 0) {
                    continue;
                }
                for (int h = 0; h < q.m_headCount[i]; ++h) {
                    const int j = q.m_heads[i][h];
                    paths[j].AddProduct(q.m_count[i][j], paths[i]);
                }
            }
        } else {
            for (int k = 0; k < n; ++k) {
                const int i = q.m_order[k];
                for (int h = 0; h < q.m_headCount[i]; ++h) {
                    const int j = q.m_heads[i][h];
                    if (paths[j] != 0) {
                        paths[i].AddProduct(q.m_count[i][j], paths[j]);
                    }
                }
            }
        }
    }
    return rows;
}

// A set of at most kVectorSize objects of a category, bit k for object k.
using ObjectSet = std::uint32_t;
static_assert(kVectorSize < 32);

template <class Vector>
bool SameOnVertices(const Vector& a, const Vector& b, int n) {
    for (int e = 0; e < n; ++e) {
        if (a[e] != b[e]) {
            return false;
        }
    }
    return true;
}

// The forms <v_i, v_j> among vectors on q, at [i * m + j], each summed over the entries where
// both v_i and the image of v_j are not 0. `images` are those of the vectors when the caller has
// them already.
template <class Int, class Vector = std::array<Int, kVectorSize>>
std::vector<Int> FormsAmong(const ArrowCounts<Int>& q, const std::vector<Vector>& vectors,
                            const std::vector<Vector>* images = nullptr) {
    const int m = static_cast<int>(vectors.size());
    std::vector<Vector> computed;
    if (images == nullptr) {
        for (const Vector& v : vectors) {
            computed.push_back(q.Image(v));
        }
        images = &computed;
    }
    std::vector<typename ArrowCounts<Int>::Support> supports, imageSupports;
    for (int k = 0; k < m; ++k) {
        supports.push_back(q.SupportOf(vectors[k]));
        imageSupports.push_back(q.SupportOf((*images)[k]));
    }
    std::vector<Int> forms(static_cast<std::size_t>(m * m));
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            forms[static_cast<std::size_t>(i * m + j)] =
                q.Dot(vectors[i], supports[i] & imageSupports[j], (*images)[j]);
        }
    }
    return forms;
}

// The simple objects from the collected projective (injective) objects, as in the 32-bit
// calculation: an object settles once every pending one has form 0 against it, and loses the
// settled ones it contains.
// `images` are those of the rows under q's arrows.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted SettleSimpleObjects(const ArrowCounts<Int>& q, bool right, std::vector<Vector>& rows,
                            const std::vector<Vector>& images) {
    const int m = static_cast<int>(rows.size());
    const std::vector<Int> forms = FormsAmong<Int>(q, rows, &images);
    std::vector<typename ArrowCounts<Int>::Support> supports;
    for (const Vector& row : rows) {
        supports.push_back(q.SupportOf(row));
    }
    // f(k, j) = <row j, row k> (right) or <row k, row j> (left); meets[k]: the j != k with
    // f(k, j) != 0, the objects k waits for and then loses.
    std::vector<Int> f(static_cast<std::size_t>(m * m));
    std::vector<ObjectSet> meets(m, 0);
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            Int& value = f[static_cast<std::size_t>(k * m + j)];
            value = forms[static_cast<std::size_t>(right ? j * m + k : k * m + j)];
            if (j != k && value != 0) {
                meets[k] |= ObjectSet{1} << j;
            }
        }
    }
    const ObjectSet all = (ObjectSet{1} << m) - 1;
    ObjectSet settled = 0;
    while (settled != all) {
        bool progress = false;
        for (int k = 0; k < m; ++k) {
            if ((settled >> k & 1) != 0 || (meets[k] & ~settled) != 0) {
                continue;
            }
            // Every object it meets has settled (in this pass too), in increasing order.
            for (ObjectSet rest = meets[k]; rest != 0; rest &= rest - 1) {
                const int j = std::countr_zero(rest);
                const Int& times = f[static_cast<std::size_t>(k * m + j)];
                // Over the entries row j may have: its own and those of the rows taken off it
                // (supports only grow here).
                for (auto entries = supports[j]; entries != 0; entries &= entries - 1) {
                    const int e = std::countr_zero(entries);
                    rows[k][e].SubtractProduct(times, rows[j][e]);
                }
                supports[k] |= supports[j];
            }
            settled |= ObjectSet{1} << k;
            progress = true;
        }
        if (!progress) {
            return Outcome::NoResult;
        }
    }
    return m;
}

// The quiver of the category found so far: vertex i stands for B_i, with -<B_i, B_j> arrows from i
// to j where that is positive and no arrows j->i were taken already.
template <class Int, class Vector = std::array<Int, kVectorSize>>
void DerivedQuiver(const ArrowCounts<Int>& q, const std::vector<Vector>& basis,
                   ArrowCounts<Int>& w) {
    const int size = static_cast<int>(basis.size());
    w.m_n = size;
    // Not FormsAmong: a pair whose reverse has arrows already needs no form, and skipping
    // those saves about a twentieth of a locally semi-simple decomposition.
    std::vector<Vector> images;
    std::vector<typename ArrowCounts<Int>::Support> imageSupports;
    for (const Vector& b : basis) {
        images.push_back(q.Image(b));
        imageSupports.push_back(q.SupportOf(images.back()));
    }
    for (int i = 0; i < size; ++i) {
        const auto support = q.SupportOf(basis[i]);
        for (int j = 0; j < size; ++j) {
            if (i == j || w.m_count[j][i] != 0) {
                continue;
            }
            const Int value = q.Dot(basis[i], support & imageSupports[j], images[j]);
            if (value < 0) {
                w.m_count[i][j] = -value;
            }
        }
    }
    w.FindHeads();
    w.OrderSinksFirst();
}

// The simple objects of the right or left perpendicular category of d on q, in q's coordinates.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted PerpendicularOfVector(const ArrowCounts<Int>& q, bool right, const Vector& d,
                              std::vector<Vector>& out) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Outcome::NoVertexOrder;
    }
    const std::vector<Vector> ends = AllPaths<Int>(q, right);
    for (int i = 0; i < n; ++i) {
        if (SameOnVertices(ends[i], d, n)) {
            out.clear();
            for (int k = 0; k < n; ++k) {
                if (k != i) {
                    Vector unit{};
                    unit[k] = 1;
                    out.push_back(unit);
                }
            }
            return n - 1;
        }
    }
    // c = <d, p_i> (right) or <p_i, d> (left) for every i, from one image of d.
    const Vector dSide = right ? q.Coimage(d) : q.Image(d);
    std::vector<Vector> collected;
    std::vector<Vector> images;  // of the collected vectors, as their lists kept them
    // Written on entries 0..n-1 for each i; the rest stay 0.
    Vector t{};
    WorkList<Int> list(q);  // one for the n decompositions
    for (int i = 0; i < n; ++i) {
        const Int c = q.Dot(ends[i], dSide);
        for (int e = 0; e < n; ++e) {
            t[e] = ends[i][e];
            t[e].SubtractProduct(c, d[e]);
        }
        const Counted decomposed = GenericDecomposition<Int>(q, t, list);

        if (!decomposed.Done()) {
            return decomposed;
        }
        const int count = decomposed.count;
        for (int s = 0; s < count; ++s) {
            bool known = false;
            for (std::size_t l = 0; l < collected.size() && !known; ++l) {
                known = SameOnVertices(collected[l], list.Vector(s), n);
            }
            if (known) {
                continue;
            }
            if (collected.size() == kVectorSize) {
                return Outcome::NoResult;
            }
            collected.push_back(list.Vector(s));
            images.push_back(list.Image(s));
        }
    }
    const Counted settled = SettleSimpleObjects<Int>(q, right, collected, images);
    if (!settled.Done()) {
        return settled;
    }
    out = std::move(collected);
    return settled;
}

// The summand's coordinates in the simple objects so far (the target of the next step), by the
// same search as the 32-bit calculation where those objects fit 32 bits. Simple objects of a
// category are linearly independent, and on independent vectors that search only solves the
// system exactly: so do larger objects, exactly in any size. A summand that is no non-negative
// whole combination counts as the zero vector, as there.
template <class Vector>
Outcome SummandCoordinates(const std::vector<Vector>& basis, const ExactVector& summand,
                           Vector& target) {
    Decomposition small;
    small.Reset(kVectorSize);
    DimensionVector rest{};
    bool fits = ToDimensionVector(summand, rest);
    for (const Vector& b : basis) {
        fits = fits && ToDimensionVector(b, small.m_vectors[small.m_vectorCount++]);
    }
    if (!fits) {
        std::vector<ExactVector> exactBasis;
        for (const Vector& b : basis) {
            exactBasis.push_back(ExactOf(b));
        }
        ExactVector exactTarget;
        const ExactSolution solved = SolveExactly(exactBasis, kVectorSize, summand, exactTarget);
        if (solved == ExactSolution::Dependent) {
            return Outcome::OutOfRange;  // the search would be needed, on numbers it cannot hold
        }
        target = solved == ExactSolution::Whole
                     ? FromExactVector<typename Vector::value_type>(exactTarget)
                     : Vector{};
        return Outcome::Done;
    }
    if (small.SearchCombination(rest) == SearchOutcome::GaveUp) {
        return Outcome::NoResult;
    }
    for (int v = 0; v < kVectorSize; ++v) {
        target[v] = small.m_multiplicities[v];
    }
    return Outcome::Done;
}

// One step of a perpendicular category: from the simple objects so far (in the quiver's
// coordinates, the pass's integers) and the next summand, the simple objects of the category of
// that summand in them, written to `found` only when the step succeeds in range.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted CategoryStep(const ArrowCounts<Int>& q, bool right, bool first, const ExactVector& summand,
                     const std::vector<Vector>& objects, std::vector<Vector>& found) {
    const int n = q.m_n;
    Vector target{};
    if (first) {
        target = FromExactVector<Int>(summand);
    } else {
        const Outcome coordinates = SummandCoordinates(objects, summand, target);
        if (coordinates != Outcome::Done) {
            return coordinates;
        }
    }
    ArrowCounts<Int> derived;
    if (!first) {
        DerivedQuiver<Int>(q, objects, derived);
    }
    const ArrowCounts<Int>& w = first ? q : derived;
    std::vector<Vector> simple;
    const Counted perpendicular = PerpendicularOfVector<Int>(w, right, target, simple);
    if (!perpendicular.Done()) {
        return perpendicular.outcome == Outcome::OutOfRange ? Outcome::OutOfRange
                                                            : Outcome::NoResult;
    }
    if (perpendicular.count > n) {
        return Outcome::NoResult;
    }
    if (!first) {
        for (Vector& object : simple) {
            Vector converted{};
            for (int t = 0; t < w.m_n; ++t) {
                if (object[t] != 0) {
                    for (int v = 0; v < n; ++v) {
                        converted[v].AddProduct(object[t], objects[t][v]);
                    }
                }
            }
            object = converted;
        }
    }
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    found = std::move(simple);
    return perpendicular.count;
}

// The order of the result, sinks first: each time the lowest unplaced index whose form with
// every other unplaced object is 0, else the lowest unplaced index.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted SinksFirst(const ArrowCounts<Int>& q, const std::vector<Vector>& objects,
                   std::vector<int>& order) {
    const int m = static_cast<int>(objects.size());
    const std::vector<Int> forms = FormsAmong<Int>(q, objects);
    std::vector<ObjectSet> meets(m, 0);  // [k]: the j != k with <B_k, B_j> != 0
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            if (j != k && forms[static_cast<std::size_t>(k * m + j)] != 0) {
                meets[k] |= ObjectSet{1} << j;
            }
        }
    }
    ObjectSet placed = 0;
    std::vector<int> found;
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            const bool free = (placed >> k & 1) == 0 && (meets[k] & ~placed) == 0;
            next = free ? k : -1;
        }
        for (int k = 0; k < m && next < 0; ++k) {
            next = (placed >> k & 1) != 0 ? -1 : k;
        }
        placed |= ObjectSet{1} << next;
        found.push_back(next);
    }
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    order = std::move(found);
    return m;
}

}  // namespace calc
