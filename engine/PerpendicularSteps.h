#pragma once

// The steps of a perpendicular category on arrow counts, in the integers of either pass: derived
// quivers, the coordinates of a summand, one step of the chain of summands, and the order of the
// result.
// Internal to the engine: included by GenericDecomposition.cpp and PerpendicularCategory.cpp.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CoordinatesByForms.h"
#include "engine/Decomposition.h"
#include "engine/ExactSolve.h"
#include "engine/ExactVector.h"
#include "engine/FormTable.h"
#include "engine/IntegerPasses.h"
#include "engine/MachineWord.h"
#include "engine/Outcome.h"
#include "engine/PerpendicularOfVector.h"

namespace calc {

// The quiver of the category found so far: vertex i stands for B_i, with -<B_i, B_j> arrows from i
// to j where that is positive and no arrows j->i were taken already. `w` has no arrows yet.
template <class Int>
void DerivedQuiver(const FormTable<Int>& forms, ArrowCounts<Int>& w) {
    const int size = forms.Size();
    w.Reset(size);
    // The heads and tails as the counts are written (what FindHeads would find after).
    for (int i = 0; i < size; ++i) {
        for (ObjectSet rest = forms.Meets(i); rest != 0; rest &= rest - 1) {
            const int j = std::countr_zero(rest);
            if ((w.m_headSupport[j] >> i & 1) == 0 && forms.NonZero(i, j) < 0) {
                w.m_count[i][j] = -forms.NonZero(i, j);
                w.m_headSupport[i] |= std::uint32_t{1} << j;
                w.m_tailSupport[j] |= std::uint32_t{1} << i;
            }
        }
    }
    w.OrderSinksFirst();
}

// The forms among the unit vectors of q's vertices: <e_i, e_j> = [i = j] - count(i -> j).
template <class Int>
FormTable<Int> UnitForms(const ArrowCounts<Int>& q) {
    FormTable<Int> forms(q.m_n);
    for (int i = 0; i < q.m_n; ++i) {
        if ((q.m_headSupport[i] >> i & 1) == 0) {
            forms.Set(i, i, Int(1));
        }
        for (std::uint32_t heads = q.m_headSupport[i]; heads != 0; heads &= heads - 1) {
            const int j = std::countr_zero(heads);
            forms.Set(i, j, (i == j ? Int(1) : Int(0)) - q.m_count[i][j]);
        }
    }
    return forms;
}

// Whether the entries of v at `entries` (a superset of those that are not 0) fit 32 bits, as
// Fits32 of each; on machine words one OR of Beyond32 over them (FitsDimensionVector over a
// support).
template <class Int>
bool AllFit32(const VectorOf<Int>& v, std::uint32_t entries) {
    if constexpr (MachineWord<Int>::kMachine) {
        typename MachineWord<Int>::Unsigned outside = 0;
        for (; entries != 0; entries &= entries - 1) {
            outside |= Beyond32(v[std::countr_zero(entries)]);
        }
        return outside == 0;
    } else {
        for (; entries != 0; entries &= entries - 1) {
            if (!Fits32(v[std::countr_zero(entries)])) {
                return false;
            }
        }
        return true;
    }
}

// For each object of a category, the vertices where its vector may not be 0 (a superset of
// those where it is not): the sums over its entries skip the others.
using ObjectSupports = std::array<std::uint32_t, kVectorSize>;

template <class Int>
ArrowCounts<Int>& SpareDerivedQuiver() {
    thread_local ArrowCounts<Int> spare;
    return spare;
}

// The summand's coordinates in the simple objects so far (the target of the next step), by the
// same search as the 32-bit calculation where those objects fit 32 bits. Simple objects of a
// category are linearly independent, and on independent vectors that search only solves the
// system exactly: so do larger objects, exactly in any size. A summand that is no non-negative
// whole combination counts as the zero vector, as there. `forms` are those among the basis,
// `supports` supersets of the basis vectors' entries that are not 0.
template <class Int>
Outcome SummandCoordinates(const ArrowCounts<Int>& q, const std::vector<VectorOf<Int>>& basis,
                           const ObjectSupports& supports, const FormTable<Int>& forms,
                           const ExactVector& summand, VectorOf<Int>& target) {
    using Vector = VectorOf<Int>;
    DimensionVector rest{};
    bool fits = ToDimensionVector(summand, rest);
    for (std::size_t k = 0; k < basis.size() && fits; ++k) {
        fits = AllFit32(basis[k], supports[k]);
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
    // non-negative, and nothing else: so does the substitution, without an elimination. The
    // summand in the pass's integers from its 32-bit entries.
    Vector inPass{};
    for (int e = 0; e < kVectorSize; ++e) {
        inPass[e] = rest[e];
    }
    switch (FormCoordinates<Int>(q, basis, forms, &supports).Of(inPass, target)) {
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

// sum over t in ts of x[t] * basis[t] on the first n entries, into `sum` (zero), on machine
// integers where the terms' sizes bound it within the word (UncheckedSumFits); basisBits[t]
// bounds basis[t]'s entries. False, with `sum` untouched, where they do not.
template <class Int>
bool SizedCombination(const VectorOf<Int>& x, ObjectSet ts, const std::vector<VectorOf<Int>>& basis,
                      const std::array<int, kVectorSize>& basisBits, int n, VectorOf<Int>& sum) {
    using Signed = typename MachineWord<Int>::Signed;
    int termBits = 0;
    bool halves = true;  // every factor fits 64 bits
    for (ObjectSet rest = ts; rest != 0; rest &= rest - 1) {
        const int t = std::countr_zero(rest);
        const int xBits = BitSize(x[t]);
        termBits = std::max(termBits, xBits + basisBits[t]);
        halves = halves && xBits <= 63 && basisBits[t] <= 63;
    }
    if (!UncheckedSumFits<Int>(termBits, kVectorSize)) {
        return false;
    }
    const auto add = [&]<bool kHalves>() {
        for (ObjectSet rest = ts; rest != 0; rest &= rest - 1) {
            const int t = std::countr_zero(rest);
            const Signed xt = x[t].Value();
            for (int v = 0; v < n; ++v) {
                sum[v] =
                    Int(sum[v].Value() + BoundedProduct<Int, kHalves>(xt, basis[t][v].Value()));
            }
        }
    };
    WithBoundedProducts<Int>(halves, add);
    return true;
}

// One step of a perpendicular category: from the simple objects so far (in the quiver's
// coordinates, the pass's integers) with their supports and the forms among them, and the next
// summand, the simple objects of the category of that summand in them, their supports and their
// forms, written to `found`, `foundSupports` and `foundForms` when the step succeeds (they mean
// nothing where the pass did not hold).
// `coordinates` are the summand's coordinates where the 64-bit pass of the same step found them in
// range (a wider pass would find the same integers), and are set here when this is that pass.
template <class Int>
CountOrOutcome CategoryStep(const ArrowCounts<Int>& q, bool right, bool first,
                            const ExactVector& summand, const std::vector<VectorOf<Int>>& objects,
                            const ObjectSupports& supports, const FormTable<Int>& forms,
                            std::vector<VectorOf<Int>>& found, ObjectSupports& foundSupports,
                            FormTable<Int>& foundForms,
                            std::optional<VectorOf<Checked64>>& coordinates) {
    using Vector = VectorOf<Int>;
    const int n = q.m_n;
    Vector target{};
    if (first) {
        target = FromExactVector<Int>(summand);
    } else if (coordinates) {
        target = InPass<Int>(*coordinates);
    } else {
        const Outcome solved =
            SummandCoordinates<Int>(q, objects, supports, forms, summand, target);
        if (solved != Outcome::Done) {
            return solved;
        }
        if constexpr (kFirstPass<Int>) {
            if (PassHolds<Int>()) {
                coordinates = target;
            }
        }
    }
    // On machine integers the derived quiver of the thread's last step is reused: its Reset
    // clears only the counts it had, where a new matrix zeroes all n x n (steps do not nest).
    ArrowCounts<Int> ownDerived;
    ArrowCounts<Int>& derived = MachineWord<Int>::kMachine ? SpareDerivedQuiver<Int>() : ownDerived;
    if (!first) {
        DerivedQuiver<Int>(forms, derived);
    }
    const ArrowCounts<Int>& w = first ? q : derived;
    std::vector<Vector> simple;
    const CountOrOutcome perpendicular = PerpendicularOfVector<Int>(w, right, target, simple);
    if (!perpendicular.Done()) {
        return perpendicular.outcome == Outcome::OutOfRange ? Outcome::OutOfRange
                                                            : Outcome::NoResult;
    }
    if (perpendicular.count > n) {
        return Outcome::NoResult;
    }
    // The forms among the new objects from those among the old ones: the new objects are
    // combinations of them, with coordinates as small as w's.
    // In the first step they are combinations of the vertices' unit vectors, whose forms are
    // the arrow counts: <e_i, e_j> = [i = j] - count(i -> j). Summed that way over the sparse
    // table, not from each object's image on q.
    std::array<ObjectSet, kVectorSize> coordinatesAt{};  // [a]: the t with simple[a][t] != 0
    const FormTable<Int> units = first ? UnitForms<Int>(q) : FormTable<Int>();
    FormTable<Int> newForms =
        FormsOfCombinations<Int>(simple, first ? units : forms, &coordinatesAt);
    // In the quiver's coordinates: object a is the sum of its coordinates times the old objects,
    // over each old object's entries that may not be 0 (so are its own).
    ObjectSupports newSupports{};
    if (first) {
        for (std::size_t a = 0; a < simple.size(); ++a) {
            newSupports[a] = q.SupportOf(simple[a]);
        }
        found = std::move(simple);
    } else {
        // On 128 bits the sums of the small coordinates times the objects skip the checks within
        // a bound on their sizes (UncheckedSumFits), as a checked 128-bit multiply-add costs
        // several unchecked ones; on 64 bits the checks cost less than the sizes.
        [[maybe_unused]] std::array<int, kVectorSize> objectBits{};
        if constexpr (std::is_same_v<Int, Checked128>) {
            ObjectSet used = 0;
            for (std::size_t a = 0; a < simple.size(); ++a) {
                used |= coordinatesAt[a];
            }
            for (ObjectSet ts = used; ts != 0; ts &= ts - 1) {
                const int t = std::countr_zero(ts);
                objectBits[t] = BitSize(objects[t], n);
            }
        }
        // Summed straight into the result (zeros to start), not into a copy moved there.
        found.assign(simple.size(), Vector{});
        for (std::size_t a = 0; a < simple.size(); ++a) {
            const Vector& object = simple[a];
            Vector& converted = found[a];
            for (ObjectSet ts = coordinatesAt[a]; ts != 0; ts &= ts - 1) {
                newSupports[a] |= supports[std::countr_zero(ts)];
            }
            if constexpr (std::is_same_v<Int, Checked128>) {
                if (SizedCombination(object, coordinatesAt[a], objects, objectBits, n, converted)) {
                    continue;
                }
            }
            for (ObjectSet ts = coordinatesAt[a]; ts != 0; ts &= ts - 1) {
                const int t = std::countr_zero(ts);
                for (std::uint32_t vs = supports[t]; vs != 0; vs &= vs - 1) {
                    const int v = std::countr_zero(vs);
                    converted[v].AddProduct(object[t], objects[t][v]);
                }
            }
        }
    }
    foundSupports = newSupports;
    foundForms = std::move(newForms);
    return perpendicular.count;
}

// The order of the result, sinks first: each time the lowest unplaced index whose form with
// every other unplaced object is 0, else the lowest unplaced index.
template <class Int>
CountOrOutcome ObjectsSinksFirst(const FormTable<Int>& forms, std::vector<int>& order) {
    const int m = forms.Size();
    std::array<ObjectSet, kVectorSize> meets{};
    for (int k = 0; k < m; ++k) {
        meets[k] = forms.Meets(k);
    }
    std::array<int, kVectorSize> sinksFirst{};
    ::SinksFirst(m, meets, sinksFirst, true);
    std::vector<int> found(sinksFirst.begin(), sinksFirst.begin() + m);
    order = std::move(found);
    return m;
}

}  // namespace calc
