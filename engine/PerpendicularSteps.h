#pragma once

// The steps of a perpendicular category on arrow counts, in the integers of either pass: path
// counts, the category of one vector, derived quivers, and one step of the chain of summands.
// Internal to the engine: included by GenericDecomposition.cpp and PerpendicularCategory.cpp.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CoordinatesByForms.h"
#include "engine/Decomposition.h"
#include "engine/DecompositionList.h"
#include "engine/ExactSolve.h"
#include "engine/ExactVector.h"
#include "engine/FormTable.h"
#include "engine/IntegerPasses.h"
#include "engine/Outcome.h"
#include "engine/PathCounts.h"

namespace calc {

template <class Vector>
bool SameOnVertices(const Vector& a, const Vector& b, int n) {
    for (int e = 0; e < n; ++e) {
        if (a[e] != b[e]) {
            return false;
        }
    }
    return true;
}

// The simple objects from the collected projective (injective) objects, as in the 32-bit
// calculation: an object settles once every pending one has form 0 against it, and loses the
// settled ones it contains.
// `forms` are those among the rows.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted SettleSimpleObjects(const ArrowCounts<Int>& q, bool right, std::vector<Vector>& rows,
                            const FormTable<Int>& forms) {
    const int m = static_cast<int>(rows.size());
    std::array<typename ArrowCounts<Int>::Support, kVectorSize> supports{};
    for (int k = 0; k < m; ++k) {
        supports[k] = q.SupportOf(rows[k]);
    }
    // f(k, j) = <row j, row k> (right) or <row k, row j> (left); waits[k]: the j != k with
    // f(k, j) != 0, the objects k waits for and then loses.
    const auto f = [&](int k, int j) -> const Int& { return right ? forms(j, k) : forms(k, j); };
    std::array<ObjectSet, kVectorSize> waits{};
    for (int k = 0; k < m; ++k) {
        waits[k] = right ? forms.MetBy(k) : forms.Meets(k);
    }
    const ObjectSet all = (ObjectSet{1} << m) - 1;
    ObjectSet settled = 0;
    while (settled != all) {
        bool progress = false;
        for (int k = 0; k < m; ++k) {
            if ((settled >> k & 1) != 0 || (waits[k] & ~settled) != 0) {
                continue;
            }
            // Every object it meets has settled (in this pass too), in increasing order.
            for (ObjectSet rest = waits[k]; rest != 0; rest &= rest - 1) {
                const int j = std::countr_zero(rest);
                const Int& times = f(k, j);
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
// to j where that is positive and no arrows j->i were taken already. `w` has no arrows yet.
template <class Int>
void DerivedQuiver(const FormTable<Int>& forms, ArrowCounts<Int>& w) {
    const int size = forms.Size();
    w.m_n = size;
    for (int i = 0; i < size; ++i) {
        for (ObjectSet rest = forms.Meets(i); rest != 0; rest &= rest - 1) {
            const int j = std::countr_zero(rest);
            if (w.m_count[j][i] == 0 && forms(i, j) < 0) {
                w.m_count[i][j] = -forms(i, j);
            }
        }
    }
    w.FindHeads();
    w.OrderSinksFirst();
}

// The category of the unit vector at k in closed form: the quiver without k, with the paths
// through k as arrows. Its simple object at v is the unit vector at v with the count of arrows
// k->v (v->k, left) at k. The objects come in the order the decompositions of the t_i collect
// the projective (injective) objects P'_v that settle into them: P'_v at v, except that the
// P'_j of the neighbours j > k of k come with t_k, the sum of count * P'_j over the neighbours,
// in the order of its generic decomposition. Fails where that decomposition does.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted UnitCategory(const ArrowCounts<Int>& q, bool right, int k, std::vector<Vector>& out) {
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
        const Counted decomposed = GenericDecomposition<Int>(q, t, list);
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
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    return n - 1;
}

// The simple objects of the right or left perpendicular category of d on q, in q's coordinates.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted PerpendicularOfVector(const ArrowCounts<Int>& q, bool right, const Vector& d,
                              std::vector<Vector>& out) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Outcome::NoVertexOrder;
    }
    // Where d is the unit vector at k, every t_i but t_k is the dimension vector of a projective
    // (injective) object P'_i of its category, and t_k is a sum of them: see UnitCategory.
    int unitAt = -1;
    for (int e = 0; e < n; ++e) {
        if (d[e] != 0) {
            unitAt = unitAt == -1 && d[e] == 1 ? e : -2;
        }
    }
    if (unitAt >= 0) {
        return UnitCategory<Int>(q, right, unitAt, out);
    }
    const std::vector<Vector> ends = AllPaths<Int>(q, right);
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;  // path counts beyond the pass: so are the t_i, at once
    }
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
    // c_i = <d, p_i> (right) or <p_i, d> (left) for every i, from one image of d; then
    // t_i = p_i - c_i * d.
    const Vector dSide = right ? q.Coimage(d) : q.Image(d);
    const Int dd = q.Dot(d, dSide);
    std::array<Int, kVectorSize> cs{};
    for (int i = 0; i < n; ++i) {
        cs[i] = q.Dot(ends[i], dSide);
    }
    // The forms among the t_i: with c_i * c_j * (<d, d> - 1) = 0, <t_i, t_j> is
    // <p_i, p_j> - c_j * d_i (right; <p_i, d> = d_i, <p_i, p_j> the paths j->i) or
    // <p_i, p_j> - c_i * d_j (left), with no image of t_i.
    const auto ownForm = [&](int i, int j) {
        const int from = right ? j : i;
        const int to = right ? i : j;
        ProductSum<Int> form;
        form.AddProduct(ends[from][to], 1);
        form.AddProduct(cs[from], -d[to]);
        return form.Value();
    };
    WorkList<Int> list(q);  // one for the n + 1 decompositions
    bool exceptional = false;
    if (dd == 1) {
        const Counted decomposed = GenericDecomposition<Int>(q, d, list);
        exceptional = decomposed.Done() && decomposed.count == 1 && list.Multiplicity(0) == 1;
        if (LeftMachineRange<Int>()) {
            return Outcome::OutOfRange;
        }
    }
    // The t_i that are their own decompositions. t_i = p_i (c_i = 0) is the dimension vector
    // of an indecomposable projective (injective): the generic decomposition of the dimension
    // vector of such a rigid indecomposable object is that vector alone.
    // Where d is a real Schur root, its category is that of a quiver with n - 1 vertices, and
    // the general representation of each t_i is a projective (injective) object of it: a sum of
    // its indecomposable projectives, whose forms with each other are not negative and with
    // themselves 1. So <t_i, t_i> = 1 - c_i * d_i is 1 exactly where t_i is one of them; and
    // once all n - 1 are found, the other t_i decompose into them.
    const auto own = [&](int i) { return cs[i] == 0 || (exceptional && d[i] == 0); };
    if constexpr (std::is_same_v<Int, Checked64>) {
        // Where the sizes allow a form among them beyond 64 bits, those forms decide before the
        // decompositions of the others whether this pass can hold the step.
        int ownC = 0, ownD = 0, pathBits = 0;
        for (int i = 0; i < n; ++i) {
            if (own(i)) {
                ownC = std::max(ownC, BitSize(std::array{cs[i]}, 1));
                ownD = std::max(ownD, BitSize(std::array{d[i]}, 1));
                pathBits = std::max(pathBits, BitSize(ends[i], n));
            }
        }
        if (ownC + ownD > 62 || pathBits > 62) {
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n && own(i); ++j) {
                    if (own(j)) {
                        ownForm(i, j);
                    }
                }
            }
            if (LeftMachineRange<Int>()) {
                return Outcome::OutOfRange;
            }
        }
    }
    std::vector<Vector> collected;
    // Of the collected vectors: their images where a decomposition had them already, and the i
    // of those that are t_i itself (else -1).
    std::vector<Vector> images;
    std::vector<int> ofEnd;
    std::vector<typename ArrowCounts<Int>::Support> supports;  // of the collected vectors
    const auto collect = [&](const Vector& v, const Vector* image, int end) {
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
        images.push_back(image != nullptr ? *image : Vector{});
        ofEnd.push_back(end);
        supports.push_back(support);
        return Outcome::Done;
    };
    // Written on entries 0..n-1 for each i; the rest stay 0.
    Vector t{};
    for (int i = 0; i < n; ++i) {
        for (int e = 0; e < n; ++e) {
            t[e] = ends[i][e];
            t[e].SubtractProduct(cs[i], d[e]);
        }
        if (own(i)) {
            if (collect(t, nullptr, i) != Outcome::Done) {
                return Outcome::NoResult;
            }
            if (LeftMachineRange<Int>()) {
                return Outcome::OutOfRange;  // the rest would mean nothing
            }
            continue;
        }
        const Counted decomposed = GenericDecomposition<Int>(q, t, list);
        if (!decomposed.Done()) {
            return decomposed;
        }
        for (int s = 0; s < decomposed.count; ++s) {
            if (collect(list.Vector(s), &list.Image(s), -1) != Outcome::Done) {
                return Outcome::NoResult;
            }
        }
        if (exceptional && static_cast<int>(collected.size()) == n - 1) {
            break;
        }
    }
    // The forms among the collected vectors without an image of any t_i: between t_i and a
    // vector g that a decomposition gave, <p_i, g> = g_i (right) and <g, p_i> = g_i (left)
    // make one side a closed form too, <t_i, g> = g_i - c_i * <d, g> (right) and
    // <g, t_i> = g_i - c_i * <g, d> (left); the other side is a dot product with g's image
    // (left) or coimage (right).
    const int m = static_cast<int>(collected.size());
    using Support = typename ArrowCounts<Int>::Support;
    std::vector<Vector> coimages;
    std::array<int, kVectorSize> coimageOf{};
    std::array<Int, kVectorSize> withD{};  // <d, g> (right) or <g, d> (left)
    std::array<Support, kVectorSize> imageSupports{}, coimageSupports{};
    for (int a = 0; a < m; ++a) {
        if (ofEnd[a] < 0) {
            withD[a] = ArrowCounts<Int>::Dot(collected[a], supports[a], dSide);
            imageSupports[a] = q.SupportOf(images[a]);
            if (right) {
                coimageOf[a] = static_cast<int>(coimages.size());
                coimages.push_back(q.Coimage(collected[a]));
                coimageSupports[a] = q.SupportOf(coimages.back());
            }
        }
    }
    const auto closed = [&](int a, int b) {  // a is t_i, b is g
        ProductSum<Int> form;
        form.AddProduct(collected[b][ofEnd[a]], 1);
        form.AddProduct(cs[ofEnd[a]], -withD[b]);
        return form.Value();
    };
    FormTable<Int> forms(m);
    for (int a = 0; a < m; ++a) {
        for (int b = 0; b < m; ++b) {
            const bool ownA = ofEnd[a] >= 0;
            const bool ownB = ofEnd[b] >= 0;
            if (ownA && ownB) {
                forms.Set(a, b, ownForm(ofEnd[a], ofEnd[b]));
            } else if (ownA && right) {
                forms.Set(a, b, closed(a, b));
            } else if (ownB && !right) {
                forms.Set(a, b, closed(b, a));
            } else if (ownB) {  // right: <g, t_j> from g's coimage
                const Vector& coimage = coimages[coimageOf[a]];
                const Support over = supports[b] & coimageSupports[a];
                if (over != 0) {
                    forms.Set(a, b, ArrowCounts<Int>::Dot(collected[b], over, coimage));
                }
            } else {
                const Support over = supports[a] & imageSupports[b];
                if (over != 0) {
                    forms.Set(a, b, ArrowCounts<Int>::Dot(collected[a], over, images[b]));
                }
            }
        }
    }
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    const Counted settled = SettleSimpleObjects<Int>(q, right, collected, forms);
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
// whole combination counts as the zero vector, as there. `forms` are those among the basis.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Outcome SummandCoordinates(const ArrowCounts<Int>& q, const std::vector<Vector>& basis,
                           const FormTable<Int>& forms, const ExactVector& summand,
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
                     const std::vector<Vector>& objects, const FormTable<Int>& forms,
                     std::vector<Vector>& found, FormTable<Int>& foundForms) {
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
        DerivedQuiver<Int>(forms, derived);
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
    FormTable<Int> newForms =
        first ? FormsAmong<Int>(q, simple) : FormsOfCombinations<Int>(simple, forms);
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
// every other unplaced object is 0, else the lowest unplaced index.
template <class Int>
Counted SinksFirst(const FormTable<Int>& forms, std::vector<int>& order) {
    const int m = forms.Size();
    ObjectSet placed = 0;
    std::vector<int> found;
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            const bool free = (placed >> k & 1) == 0 && (forms.Meets(k) & ~placed) == 0;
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
