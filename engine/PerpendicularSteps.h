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
// to j where that is positive and no arrows j->i were taken already. `forms` are those among the
// B_i, at [i * size + j].
template <class Int>
void DerivedQuiver(const std::vector<Int>& forms, int size, ArrowCounts<Int>& w) {
    w.m_n = size;
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            if (i == j || w.m_count[j][i] != 0) {
                continue;
            }
            const Int& value = forms[static_cast<std::size_t>(i * size + j)];
            if (value < 0) {
                w.m_count[i][j] = -value;
            }
        }
    }
    w.FindHeads();
    w.OrderSinksFirst();
}

// The forms among the combinations x_a = sum over t of x_a[t] * B_t, from those among the B_t
// (`forms`, size m): <x_a, x_b> = sum over t, u of x_a[t] * <B_t, B_u> * x_b[u].
template <class Int, class Vector = std::array<Int, kVectorSize>>
std::vector<Int> FormsOfCombinations(const std::vector<Vector>& x, const std::vector<Int>& forms,
                                     int m) {
    const int k = static_cast<int>(x.size());
    std::vector<ObjectSet> supports(k, 0);
    for (int a = 0; a < k; ++a) {
        for (int t = 0; t < m; ++t) {
            supports[a] |= static_cast<ObjectSet>(x[a][t] != 0) << t;
        }
    }
    std::vector<Int> out(static_cast<std::size_t>(k * k));
    // The forms among the B_t are mostly 0: rows of x_a * forms are sparse.
    std::vector<ObjectSet> formSupports(m, 0);
    for (int t = 0; t < m; ++t) {
        for (int u = 0; u < m; ++u) {
            formSupports[t] |=
                static_cast<ObjectSet>(forms[static_cast<std::size_t>(t * m + u)] != 0) << u;
        }
    }
    Vector row{};
    for (int a = 0; a < k; ++a) {
        ObjectSet rowSupport = 0;
        for (ObjectSet ts = supports[a]; ts != 0; ts &= ts - 1) {
            rowSupport |= formSupports[std::countr_zero(ts)];
        }
        for (ObjectSet us = rowSupport; us != 0; us &= us - 1) {
            row[std::countr_zero(us)] = 0;
        }
        for (ObjectSet ts = supports[a]; ts != 0; ts &= ts - 1) {
            const int t = std::countr_zero(ts);
            for (ObjectSet us = formSupports[t]; us != 0; us &= us - 1) {
                const int u = std::countr_zero(us);
                row[u].AddProduct(x[a][t], forms[static_cast<std::size_t>(t * m + u)]);
            }
        }
        for (int b = 0; b < k; ++b) {
            Int& value = out[static_cast<std::size_t>(a * k + b)];
            for (ObjectSet us = supports[b] & rowSupport; us != 0; us &= us - 1) {
                const int u = std::countr_zero(us);
                value.AddProduct(row[u], x[b][u]);
            }
        }
    }
    return out;
}

// Whether d is a real Schur root: <d, d> = 1 (from d's image or coimage `dSide`) and its
// generic decomposition is d alone. `list` is scratch.
template <class Int, class Vector = std::array<Int, kVectorSize>>
bool IsRealSchurRoot(const ArrowCounts<Int>& q, const Vector& d, const Vector& dSide,
                     WorkList<Int>& list) {
    if (!(q.Dot(d, dSide) == 1)) {
        return false;
    }
    const Counted decomposed = GenericDecomposition<Int>(q, d, list);
    return decomposed.Done() && decomposed.count == 1 && list.Multiplicity(0) == 1;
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
    // Where d is the unit vector at k: its category is that of the quiver without k, with
    // the paths through k as arrows, and every t_i but t_k is the dimension vector of one
    // of that quiver's projective (injective) objects.
    int unitAt = -1;
    for (int e = 0; e < n; ++e) {
        if (d[e] != 0) {
            unitAt = unitAt == -1 && d[e] == 1 ? e : -2;
        }
    }
    std::vector<Vector> collected;
    std::vector<Vector> images;  // of the collected vectors, as their lists kept them
    std::vector<typename ArrowCounts<Int>::Support> supports;  // of the collected vectors
    const auto collect = [&](const Vector& v, const Vector& image) {
        const auto support = q.SupportOf(v);
        for (std::size_t l = 0; l < collected.size(); ++l) {
            if (supports[l] == support && SameOnVertices(collected[l], v, n)) {
                return Outcome::Done;
            }
        }
        if (collected.size() == kVectorSize) {
            return Outcome::NoResult;
        }
        collected.push_back(v);
        images.push_back(image);
        supports.push_back(support);
        return Outcome::Done;
    };
    // Written on entries 0..n-1 for each i; the rest stay 0.
    Vector t{};
    WorkList<Int> list(q);     // one for the n decompositions
    bool exceptional = false;  // d known to be a real Schur root
    for (int i = 0; i < n; ++i) {
        const Int c = q.Dot(ends[i], dSide);
        for (int e = 0; e < n; ++e) {
            t[e] = ends[i][e];
            t[e].SubtractProduct(c, d[e]);
        }
        // t_i = p_i (c = 0) is the dimension vector of an indecomposable projective
        // (injective), and so is t_i at a unit d but at k: the generic decomposition of the
        // dimension vector of such a rigid indecomposable object is that vector alone.
        if (c == 0 || (unitAt >= 0 && i != unitAt)) {
            if (collect(t, q.Image(t)) != Outcome::Done) {
                return Outcome::NoResult;
            }
            continue;
        }
        const Counted decomposed = GenericDecomposition<Int>(q, t, list);
        if (!decomposed.Done()) {
            return decomposed;
        }
        for (int s = 0; s < decomposed.count; ++s) {
            if (collect(list.Vector(s), list.Image(s)) != Outcome::Done) {
                return Outcome::NoResult;
            }
        }
        // The perpendicular category of an exceptional object is that of a quiver with one
        // vertex less: once its n - 1 projective (injective) objects are found, the other t_i
        // decompose into them.
        if (static_cast<int>(collected.size()) == n - 1 && i + 1 < n && !exceptional) {
            exceptional = IsRealSchurRoot(q, d, dSide, list);
        }
        if (exceptional && static_cast<int>(collected.size()) == n - 1) {
            break;
        }
    }
    const Counted settled = SettleSimpleObjects<Int>(q, right, collected, images);
    if (!settled.Done()) {
        return settled;
    }
    out = std::move(collected);
    return settled;
}

// [k]: the j != k with <B_k, B_j> != 0, from the forms among m objects.
template <class Int>
std::vector<ObjectSet> Meets(const std::vector<Int>& forms, int m) {
    std::vector<ObjectSet> meets(m, 0);
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            if (j != k && forms[static_cast<std::size_t>(k * m + j)] != 0) {
                meets[k] |= ObjectSet{1} << j;
            }
        }
    }
    return meets;
}

enum class Coordinates { Found, None, Unknown };

// The coordinates y of v in the basis by its forms, where those among the basis vectors are 1 on
// the diagonal and without a cycle among the pairs with a form that is not 0: that matrix is then
// unitriangular in some order, so the basis is linearly independent, and y * forms = (<v, B_b>)_b
// has exactly one solution, found by substitution. v is a combination of the basis exactly when
// that y gives it back. Found: y is whole, non-negative and at most INT32_MAX (as a 32-bit search
// could take it); None: v is no such combination; Unknown: the forms are not of that kind or y
// is larger.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Coordinates CoordinatesByForms(const ArrowCounts<Int>& q, const std::vector<Vector>& basis,
                               const std::vector<Int>& forms, const Vector& v, Vector& y) {
    const int m = static_cast<int>(basis.size());
    const int n = q.m_n;
    const std::vector<ObjectSet> meets = Meets(forms, m);
    std::array<int, kVectorSize> order{};  // each after the objects it meets
    ObjectSet placed = 0;
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            const bool free = (placed >> k & 1) == 0 && (meets[k] & ~placed) == 0;
            next = free && forms[static_cast<std::size_t>(k * m + k)] == 1 ? k : -1;
        }
        if (next < 0) {
            return Coordinates::Unknown;
        }
        placed |= ObjectSet{1} << next;
        order[step] = next;
    }
    // Column b of y * forms has y at b and at the objects that meet b, all placed after it.
    std::array<ObjectSet, kVectorSize> metBy{};
    for (int a = 0; a < m; ++a) {
        for (ObjectSet rest = meets[a]; rest != 0; rest &= rest - 1) {
            metBy[std::countr_zero(rest)] |= ObjectSet{1} << a;
        }
    }
    const Vector vSide = q.Coimage(v);
    Vector solution{};
    ObjectSet used = 0;  // where the solution is not 0
    for (int j = m - 1; j >= 0; --j) {
        const int b = order[j];
        Int value = q.Dot(basis[b], vSide);
        for (ObjectSet rest = metBy[b] & used; rest != 0; rest &= rest - 1) {
            const int a = std::countr_zero(rest);
            value.SubtractProduct(solution[a], forms[static_cast<std::size_t>(a * m + b)]);
        }
        if (value > INT32_MAX) {
            return Coordinates::Unknown;
        }
        if (value < 0) {
            return Coordinates::None;
        }
        solution[b] = value;
        used |= static_cast<ObjectSet>(value != 0) << b;
    }
    Vector sum{};
    for (ObjectSet rest = used; rest != 0; rest &= rest - 1) {
        const int a = std::countr_zero(rest);
        for (int e = 0; e < n; ++e) {
            sum[e].AddProduct(solution[a], basis[a][e]);
        }
    }
    if (!SameOnVertices(sum, v, n)) {
        return Coordinates::None;
    }
    y = solution;
    return Coordinates::Found;
}

// The summand's coordinates in the simple objects so far (the target of the next step), by the
// same search as the 32-bit calculation where those objects fit 32 bits. Simple objects of a
// category are linearly independent, and on independent vectors that search only solves the
// system exactly: so do larger objects, exactly in any size. A summand that is no non-negative
// whole combination counts as the zero vector, as there. `forms` are those among the basis.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Outcome SummandCoordinates(const ArrowCounts<Int>& q, const std::vector<Vector>& basis,
                           const std::vector<Int>& forms, const ExactVector& summand,
                           Vector& target) {
    DimensionVector rest{};
    bool fits = ToDimensionVector(summand, rest);
    for (const Vector& b : basis) {
        for (int e = 0; e < q.m_n && fits; ++e) {
            fits = Fits32(b[e]);
        }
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
        target = solved == ExactSolution::Whole ? FromExactVector<Int>(exactTarget) : Vector{};
        return Outcome::Done;
    }
    // On independent vectors the search gives the one solution when it is whole and
    // non-negative, and nothing else: so does the substitution, without an elimination.
    switch (CoordinatesByForms<Int>(q, basis, forms, FromExactVector<Int>(summand), target)) {
        case Coordinates::Found:
            return Outcome::Done;
        case Coordinates::None:
            target = Vector{};
            return Outcome::Done;
        case Coordinates::Unknown:
            break;
    }
    Decomposition small;
    small.Reset(kVectorSize);
    for (const Vector& b : basis) {
        ToDimensionVector(b, small.m_vectors[small.m_vectorCount++]);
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
// coordinates, the pass's integers) with the forms among them, and the next summand, the simple
// objects of the category of that summand in them and their forms, written to `found` and
// `foundForms` only when the step succeeds in range.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted CategoryStep(const ArrowCounts<Int>& q, bool right, bool first, const ExactVector& summand,
                     const std::vector<Vector>& objects, const std::vector<Int>& forms,
                     std::vector<Vector>& found, std::vector<Int>& foundForms) {
    const int n = q.m_n;
    Vector target{};
    if (first) {
        target = FromExactVector<Int>(summand);
    } else {
        const Outcome coordinates = SummandCoordinates<Int>(q, objects, forms, summand, target);
        if (coordinates != Outcome::Done) {
            return coordinates;
        }
    }
    ArrowCounts<Int> derived;
    if (!first) {
        DerivedQuiver<Int>(forms, static_cast<int>(objects.size()), derived);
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
    // The forms among the new objects from those among the old ones: the new objects are
    // combinations of them, with coordinates as small as w's.
    std::vector<Int> newForms =
        first ? FormsAmong<Int>(q, simple) : FormsOfCombinations<Int>(simple, forms, w.m_n);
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
    foundForms = std::move(newForms);
    return perpendicular.count;
}

// The order of the result, sinks first: each time the lowest unplaced index whose form with
// every other unplaced object is 0, else the lowest unplaced index. `forms` are those among the
// m objects.
template <class Int>
Counted SinksFirst(const std::vector<Int>& forms, int m, std::vector<int>& order) {
    const std::vector<ObjectSet> meets = Meets(forms, m);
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
