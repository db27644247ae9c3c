#pragma once

// The perpendicular category of one vector on arrow counts, in the integers of either pass: the
// objects the decompositions of the t_i collect, and the simple objects they settle into.
// Internal to the engine: included by PerpendicularSteps.h.

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CategoryProjectives.h"
#include "engine/DecompositionList.h"
#include "engine/FormTable.h"
#include "engine/IntegerPasses.h"
#include "engine/MachineWord.h"
#include "engine/Outcome.h"
#include "engine/PathCounts.h"
#include "engine/UnitCategory.h"

namespace calc {

// The simple objects from the collected projective (injective) objects, as in the 32-bit
// calculation: an object settles once every pending one has form 0 against it, and loses the
// settled ones it contains.
// `forms` are those among the rows, `rowSupports` their entries that are not 0.
template <class Int>
CountOrOutcome SettleSimpleObjects(
    bool right, std::vector<VectorOf<Int>>& rows,
    const std::vector<typename ArrowCounts<Int>::Support>& rowSupports,
    const FormTable<Int>& forms) {
    const int m = static_cast<int>(rows.size());
    std::array<typename ArrowCounts<Int>::Support, kVectorSize> supports{};
    for (int k = 0; k < m; ++k) {
        supports[k] = rowSupports[k];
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

// The largest BitSize among the entries 0..n-1 of the rows in `rows`, for entries that are not
// negative: then it is the width of all of them or-ed together, one OR an entry (a negative one
// counts as the word's width). Machine words only.
template <class Int>
int WidestNonNegative(const std::vector<VectorOf<Int>>& vectors, ObjectSet rows, int n) {
    using Unsigned = typename MachineWord<Int>::Unsigned;
    Unsigned all = 0;
    for (; rows != 0; rows &= rows - 1) {
        const VectorOf<Int>& v = vectors[static_cast<std::size_t>(std::countr_zero(rows))];
        for (int e = 0; e < n; ++e) {
            all |= static_cast<Unsigned>(v[e].Value());
        }
    }
    return BitWidth(all);
}

// The simple objects of the right or left perpendicular category of d on q, in q's coordinates.
template <class Int>
CountOrOutcome PerpendicularOfVector(const ArrowCounts<Int>& q, bool right, const VectorOf<Int>& d,
                                     std::vector<VectorOf<Int>>& out) {
    using Vector = VectorOf<Int>;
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
    const std::vector<Vector> paths = AllPaths<Int>(q, right);
    if (!PassHolds<Int>()) {
        // Early stop: the t_i and their n + 1 decompositions would all be built on these counts
        // (where a machine pass most often leaves its integers).
        return Outcome::OutOfRange;
    }
    for (int i = 0; i < n; ++i) {
        if (SameOnVertices(paths[i], d, n)) {
            // Written in place: zeroed once, not built and copied.
            out.assign(static_cast<std::size_t>(n - 1), Vector{});
            for (int k = 0, at = 0; k < n; ++k) {
                if (k != i) {
                    out[static_cast<std::size_t>(at++)][k] = 1;
                }
            }
            return n - 1;
        }
    }
    const CategoryProjectives<Int> ends(q, right, d, paths);
    WorkList<Int> list(q);  // one for the n + 1 decompositions
    bool exceptional = false;
    if (ends.DSelf() == 1) {
        const CountOrOutcome decomposed = GenericDecomposition<Int>(q, d, list);
        exceptional = decomposed.Done() && decomposed.count == 1 && list.Multiplicity(0) == 1;
    }
    // The t_i that are their own decompositions. t_i = p_i (c_i = 0) is the dimension vector
    // of an indecomposable projective (injective): the generic decomposition of the dimension
    // vector of such a rigid indecomposable object is that vector alone.
    // Where d is a real Schur root, its category is that of a quiver with n - 1 vertices, and
    // the general representation of each t_i is a projective (injective) object of it: a sum of
    // its indecomposable projectives, whose forms with each other are not negative and with
    // themselves 1. So <t_i, t_i> = 1 - c_i * d_i is 1 exactly where t_i is one of them; and
    // once all n - 1 are found, the other t_i decompose into them.
    const auto isOwnDecomposition = [&](int i) {
        return ends.C(i) == 0 || (exceptional && d[i] == 0);
    };
    // Where the sizes allow a form among them beyond the pass, those forms decide before the
    // decompositions of the others whether this pass can hold the step.
    int cBits = 0, dBits = 0, pathBits = 0;
    if constexpr (kChecksFormsEarly<Int>) {
        ObjectSet own = 0;
        for (int i = 0; i < n; ++i) {
            if (isOwnDecomposition(i)) {
                cBits = std::max(cBits, BitSize(ends.C(i)));
                dBits = std::max(dBits, BitSize(d[i]));
                own |= ObjectSet{1} << i;
            }
        }
        pathBits = WidestNonNegative<Int>(paths, own, n);  // path counts are not negative
    }
    if (FormsMayLeavePass<Int>(cBits + dBits) || FormsMayLeavePass<Int>(pathBits)) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n && isOwnDecomposition(i); ++j) {
                if (isOwnDecomposition(j)) {
                    ends.Form(i, j);
                }
            }
        }
    }
    CollectedObjects<Int> collected(q);
    Vector t{};  // written on entries 0..n-1 for each i; the rest stay 0
    for (int i = 0; i < n; ++i) {
        if (!PassHolds<Int>()) {
            // Early stop: the other t_i, their decompositions and all the forms would be built
            // on meaningless numbers (most of a step where they are their own decompositions).
            return Outcome::OutOfRange;
        }
        ends.WriteT(i, t);
        if (isOwnDecomposition(i)) {
            if (collected.Add(t, nullptr, i) != Outcome::Done) {
                return Outcome::NoResult;
            }
            continue;
        }
        const CountOrOutcome decomposed = GenericDecomposition<Int>(q, t, list);
        if (!decomposed.Done()) {
            return decomposed;
        }
        for (int s = 0; s < decomposed.count; ++s) {
            if (collected.Add(list.Vector(s), list.VectorSupport(s), &list.Image(s),
                              list.ImageSupport(s), -1) != Outcome::Done) {
                return Outcome::NoResult;
            }
        }
        if (exceptional && collected.Size() == n - 1) {
            break;
        }
    }
    const FormTable<Int> forms = collected.Forms(ends, right);
    const CountOrOutcome settled =
        SettleSimpleObjects<Int>(right, collected.Vectors(), collected.Supports(), forms);
    if (!settled.Done()) {
        return settled;
    }
    out = std::move(collected.Vectors());
    return settled;
}

}  // namespace calc
