#include "engine/BigPerpendicular.h"
#include "engine/CheckedArithmetic.h"
#include "engine/Decomposition.h"
#include "engine/EulerMatrix.h"
#include "engine/ExactPerpendicular.h"
#include "engine/Quiver.h"

namespace {

// The quiver of the category found so far: vertex i stands for the simple object B_i, with
// -<B_i, B_j> arrows from i to j (the form taken on the base quiver). Refused reverse arrows are
// left out; a row that would need more than 300 arrows cannot be stored and is out of range.
// `w` is a fresh store: its rows are written directly, as AddArrow would accept every arrow
// here (no loop, the reverse is checked, no vertex order to keep) but rescan rows for each.
Counted BuildDerivedQuiver(const EulerMatrix& form, const Decomposition& basis, Quiver& w) {
    const int q = basis.m_vectorCount;
    w.m_vertexCount = q;
    EulerMatrix::Forms forms;
    form.AllForms(basis.m_vectors, q, forms);
    std::array<std::array<bool, kVectorSize>, kVectorSize> joined{};  // [i][j]: arrows i->j
    for (int i = 0; i < q; ++i) {
        int count = 0;  // arrows out of i so far
        for (int j = 0; j < q; ++j) {
            if (i == j) {
                continue;
            }
            const __int128 value = forms[i][j];
            if (value < INT64_MIN || value > INT64_MAX) {
                return Outcome::OutOfRange;
            }
            if (value >= 0 || joined[j][i]) {
                continue;
            }
            if (-value > kMaxArrowsPerVertex - count) {
                return Outcome::OutOfRange;
            }
            for (int a = static_cast<int>(-value); a > 0; --a) {
                w.m_arrows[i][count++] = j;
            }
            joined[i][j] = true;
        }
    }
    return q;
}

// Places the simple objects sinks first: each time the lowest unplaced index whose form with
// every other unplaced object is 0. Should none qualify (a cyclic pattern, which simple objects of
// a category of quiver representations do not have), the lowest unplaced index goes next, so the
// order is always complete.
void SinksFirstOrder(const EulerMatrix& form, const Decomposition& basis,
                     std::array<int, kVectorSize>& order) {
    const int m = basis.m_vectorCount;
    // Each form is needed again at later steps: computed once, when first asked for, from each
    // object's image under the arrows, found once.
    std::array<EulerMatrix::Support, kVectorSize> supports{};
    std::array<EulerMatrix::Image, kVectorSize> images{};
    for (int k = 0; k < m; ++k) {
        supports[k] = form.SupportOf(basis.m_vectors[k]);
        form.ImageOf(basis.m_vectors[k], supports[k], images[k]);
    }
    enum : std::int8_t { kUnknown, kZero, kNonZero };
    std::array<std::array<std::int8_t, kVectorSize>, kVectorSize> zero{};
    const auto isZero = [&](int k, int j) {
        if (zero[k][j] == kUnknown) {
            zero[k][j] = EulerMatrix::Dot(basis.m_vectors[k], supports[k], images[j]) == 0
                             ? kZero
                             : kNonZero;
        }
        return zero[k][j] == kZero;
    };
    std::array<bool, kVectorSize> placed{};
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            bool free = !placed[k];
            for (int j = 0; j < m && free; ++j) {
                free = j == k || placed[j] || isZero(k, j);
            }
            next = free ? k : -1;
        }
        for (int k = 0; k < m && next < 0; ++k) {
            next = placed[k] ? -1 : k;
        }
        placed[next] = true;
        order[step] = next;
    }
}

// The calculation in 32-bit vectors on slot stores, fast for every input whose numbers fit.
Counted SlotPerpendicularCategory(Quiver& quiver, bool right, const Decomposition& summands,
                                  Decomposition& result) {
    const int n = quiver.m_vertexCount;
    const int r = summands.m_vectorCount;
    if (r < 0 || r > kVectorSize) {
        return Outcome::NoResult;  // not a list the record can hold
    }
    const EulerMatrix form(quiver);
    Decomposition basis;  // the simple objects found so far, in this quiver's coordinates
    basis.Reset(kVectorSize);
    if (r == 0) {
        for (int i = 0; i < n; ++i) {
            basis.m_vectors[i][i] = 1;
        }
        basis.m_vectorCount = n;
    }
    for (int e = 0; e < r; ++e) {
        const DimensionVector& summand = summands.m_vectors[right ? e : r - 1 - e];
        std::unique_ptr<Quiver> derived;
        if (e > 0) {
            derived = std::make_unique<Quiver>();
            const Counted built = BuildDerivedQuiver(form, basis, *derived);
            if (!built.Done()) {
                return built;
            }
        }
        Quiver& w = e > 0 ? *derived : quiver;

        // The summand in the coordinates of w: as a combination of the simple objects so far.
        // One that is no such combination counts as the zero vector.
        Decomposition step;
        step.Reset(w.m_vertexCount);
        step.m_target = summand;
        if (e > 0) {
            basis.m_multiplicities.fill(0);
            DimensionVector rest = summand;
            if (basis.SearchCombination(rest) == SearchOutcome::GaveUp) {
                return Outcome::NoResult;
            }
            step.m_target = basis.m_multiplicities;
        }

        const Counted perpendicular = w.PerpendicularOfVector(right, step);
        if (!perpendicular.Done()) {
            return perpendicular.outcome == Outcome::OutOfRange ? Outcome::OutOfRange
                                                                : Outcome::NoResult;
        }
        const int found = perpendicular.count;
        // A category inside the representations of n vertices has at most n simple objects.
        if (found > n) {
            return Outcome::NoResult;
        }
        if (e > 0) {
            for (int k = 0; k < found; ++k) {
                DimensionVector converted{};
                for (int t = 0; t < basis.m_vectorCount; ++t) {
                    // Adding 0 times a vector changes nothing and cannot overflow.
                    if (step.m_vectors[k][t] != 0 &&
                        !AddMultiple(converted, step.m_vectors[k][t], basis.m_vectors[t],
                                     kVectorSize, converted)) {
                        return Outcome::OutOfRange;
                    }
                }
                step.m_vectors[k] = converted;
            }
        }
        basis.Reset(kVectorSize);
        for (int k = 0; k < found; ++k) {
            for (int v = 0; v < n; ++v) {
                basis.m_vectors[k][v] = step.m_vectors[k][v];
            }
        }
        basis.m_vectorCount = found;
    }

    const int m = basis.m_vectorCount;
    if (result.m_vectorCount < 0 || result.m_vectorCount + m > kVectorSize) {
        return Outcome::NoResult;
    }
    std::array<int, kVectorSize> order{};
    SinksFirstOrder(form, basis, order);
    for (int step = 0; step < m; ++step) {
        result.m_vectors[result.m_vectorCount++] = basis.m_vectors[order[step]];
    }
    return m;
}

}  // namespace

Counted Quiver::PerpendicularCategory(bool right, const Decomposition& summands,
                                      Decomposition& result) {
    const Counted outcome = SlotPerpendicularCategory(*this, right, summands, result);
    // Path counts, derived quivers and the vectors on the way may outgrow 32 bits and the slot
    // rows even where the simple objects are small: then the same steps run on exact integers.
    return outcome.outcome == Outcome::OutOfRange
               ? BigPerpendicularCategory(*this, right, summands, result)
               : outcome;
}

Counted ExactPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                                   std::vector<ExactVector>& objects) {
    // The 32-bit calculation first, for its speed; its refusal for size goes on in exact integers
    // as in Quiver::PerpendicularCategory, which then keeps every object whatever its size.
    Decomposition small;
    small.Reset(kVectorSize);
    const Counted outcome = SlotPerpendicularCategory(q, right, summands, small);
    if (outcome.outcome == Outcome::OutOfRange) {
        return BigPerpendicularCategory(q, right, summands, objects);
    }
    if (outcome.Done()) {
        objects.clear();
        for (int k = 0; k < small.m_vectorCount; ++k) {
            objects.push_back(ExactOf(small.m_vectors[k]));
        }
    }
    return outcome;
}
