#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/Decomposition.h"
#include "engine/ExactPerpendicular.h"
#include "engine/IntegerPasses.h"
#include "engine/PerpendicularSteps.h"
#include "engine/Quiver.h"

// Both run on arrow-count matrices: path counts, derived quivers and the vectors on the way may
// outgrow 32 bits and the slot rows even where the simple objects are small.

using namespace calc;

namespace {

// The quiver's arrow counts in each pass's integers, the wider ones made from the machine ones
// when first needed; the machine ones those the caller has already made, where given.
class AllCounts {
public:
    AllCounts(Quiver& quiver, const ArrowCounts<Checked64>* machine)
        : m_own(machine ? std::nullopt : std::optional(ArrowCounts<Checked64>::Of(quiver))),
          m_machine(machine ? *machine : *m_own) {}
    int VertexCount() const { return m_machine.m_n; }
    const ArrowCounts<Checked64>& In(Checked64) const { return m_machine; }
    const ArrowCounts<Checked128>& In(Checked128) { return Made(m_wide); }
    const ArrowCounts<ExactInteger>& In(const ExactInteger&) { return Made(m_exact); }

private:
    template <class Int>
    const ArrowCounts<Int>& Made(std::unique_ptr<ArrowCounts<Int>>& counts) {
        if (!counts) {
            counts = std::make_unique<ArrowCounts<Int>>(ArrowCounts<Int>::Of(m_machine));
        }
        return *counts;
    }

    const std::optional<ArrowCounts<Checked64>> m_own;
    const ArrowCounts<Checked64>& m_machine;
    std::unique_ptr<ArrowCounts<Checked128>> m_wide;
    std::unique_ptr<ArrowCounts<ExactInteger>> m_exact;
};

// The simple objects found so far with the forms among them, in the integers of the pass that
// found them and in others' made from them when a step needs them: converted where some pass
// has them, so a step that leaves 64 bits does not compute the forms again.
class Basis {
public:
    template <class Int>
    void Set(std::vector<std::array<Int, kVectorSize>> vectors, const ObjectSupports& supports,
             FormTable<Int> forms) {
        m_supports = supports;
        // The other passes' objects are no longer these (their storage is kept for the next
        // conversion, which clears it first).
        m_machine.valid = m_machine.formsValid = false;
        m_wide.valid = m_wide.formsValid = false;
        m_exact.valid = m_exact.formsValid = false;
        Objects<Int>& inPass = Of(Int{});
        inPass.vectors = std::move(vectors);
        inPass.forms = std::move(forms);
        inPass.valid = inPass.formsValid = true;
    }

    // In a pass's integers (vectors too large for them raise the machine passes' mark).
    template <class Int>
    const std::vector<std::array<Int, kVectorSize>>& Vectors() {
        Objects<Int>& inPass = Of(Int{});
        if (!inPass.valid) {
            inPass.vectors.clear();
            FromAnyPass([&](const auto& from) {
                if (!from.valid) {
                    return false;
                }
                // Over each vector's support: the other entries are 0 in every pass.
                inPass.vectors.reserve(from.vectors.size());
                for (std::size_t k = 0; k < from.vectors.size(); ++k) {
                    std::array<Int, kVectorSize> v{};
                    for (std::uint32_t es = m_supports[k]; es != 0; es &= es - 1) {
                        const int e = std::countr_zero(es);
                        v[e] = InPass<Int>(from.vectors[k][e]);
                    }
                    inPass.vectors.push_back(v);
                }
                return true;
            });
            inPass.valid = PassHolds<Int>();  // else a later pass must not take them
        }
        return inPass.vectors;
    }

    // The forms among them in a pass's integers: those of another pass where one has them,
    // else computed on q.
    template <class Int>
    const FormTable<Int>& Forms(const ArrowCounts<Int>& q) {
        Objects<Int>& inPass = Of(Int{});
        if (!inPass.formsValid) {
            const bool converted = FromAnyPass([&](const auto& from) {
                if (!from.formsValid) {
                    return false;
                }
                const int m = from.forms.Size();
                inPass.forms = FormTable<Int>(m);
                for (int i = 0; i < m; ++i) {
                    for (ObjectSet row = from.forms.Row(i); row != 0; row &= row - 1) {
                        const int j = std::countr_zero(row);
                        inPass.forms.Set(i, j, InPass<Int>(from.forms(i, j)));
                    }
                }
                return true;
            });
            if (!converted) {
                inPass.forms = FormsAmong<Int>(q, Vectors<Int>());
            }
            inPass.formsValid = PassHolds<Int>();
        }
        return inPass.forms;
    }

    // Supersets of the vertices where each is not 0, the same in every pass.
    const ObjectSupports& Supports() const { return m_supports; }

    // The forms among them on machine integers, where this pass has them (else null).
    const FormTable<Checked64>* MachineForms() const {
        return m_machine.formsValid ? &m_machine.forms : nullptr;
    }

private:
    template <class Int>
    struct Objects {
        std::vector<std::array<Int, kVectorSize>> vectors;
        FormTable<Int> forms;
        bool valid = false;
        bool formsValid = false;
    };

    Objects<Checked64>& Of(Checked64) { return m_machine; }
    Objects<Checked128>& Of(Checked128) { return m_wide; }
    Objects<ExactInteger>& Of(const ExactInteger&) { return m_exact; }

    // Tries `take` on each pass's objects, the cheapest integers first, until it takes some.
    template <class Take>
    bool FromAnyPass(const Take& take) {
        return take(m_machine) || take(m_wide) || take(m_exact);
    }

    Objects<Checked64> m_machine;
    Objects<Checked128> m_wide;
    Objects<ExactInteger> m_exact;
    ObjectSupports m_supports{};
};

// The simple objects in the order of the result, sinks first (see Quiver::PerpendicularCategory).
// Each step runs on machine integers, and on exact ones only when its numbers leave them, so a
// large step late in the list does not cost the earlier ones twice.
CountOrOutcome CategoryObjects(Quiver& quiver, bool right, const std::vector<ExactVector>& summands,
                               std::vector<ExactVector>& objects,
                               const ArrowCounts<Checked64>* machine,
                               std::optional<FormTable<Checked64>>* formsOut) {
    AllCounts counts(quiver, machine);
    const int n = counts.VertexCount();
    const int r = static_cast<int>(summands.size());
    if (r > kVectorSize) {
        return Outcome::NoResult;
    }
    Basis basis;  // the simple objects so far, in the quiver's coordinates
    if (r == 0) {
        std::vector<ExactVector> units(n);
        ObjectSupports supports{};
        for (int i = 0; i < n; ++i) {
            units[i][i] = 1;
            supports[i] = std::uint32_t{1} << i;
        }
        basis.Set(units, supports, FormsAmong<ExactInteger>(counts.In(ExactInteger{}), units));
    }
    for (int e = 0; e < r; ++e) {
        const ExactVector& summand = summands[right ? e : r - 1 - e];
        std::optional<VectorOf<Checked64>> coordinates;  // of the summand, once found in 64 bits
        const CountOrOutcome step = InMachineOrExactIntegers([&](auto integers) {
            using Int = decltype(integers);
            const auto& q = counts.In(integers);
            std::vector<std::array<Int, kVectorSize>> found;
            ObjectSupports supports;  // written by the step
            FormTable<Int> forms;
            const FormTable<Int> unused;  // the first step starts from the quiver itself
            const CountOrOutcome done = CategoryStep<Int>(
                q, right, e == 0, summand, basis.Vectors<Int>(), basis.Supports(),
                e == 0 ? unused : basis.Forms<Int>(q), found, supports, forms, coordinates);
            if (done.Done() && PassHolds<Int>()) {
                basis.Set(std::move(found), supports, std::move(forms));
            }
            return done;
        });
        if (!step.Done()) {
            return step;
        }
    }
    std::vector<int> order;
    const CountOrOutcome ordered = InMachineOrExactIntegers([&](auto integers) {
        using Int = decltype(integers);
        const auto& forms = basis.Forms<Int>(counts.In(integers));
        return ObjectsSinksFirst<Int>(forms, order);
    });
    if (!ordered.Done()) {
        return ordered;
    }
    const std::vector<ExactVector>& exact = basis.Vectors<ExactInteger>();
    objects.clear();
    objects.reserve(order.size());
    for (const int k : order) {
        objects.push_back(exact[k]);
    }
    const int m = static_cast<int>(objects.size());
    if (formsOut) {
        formsOut->reset();
        if (const FormTable<Checked64>* forms = basis.MachineForms()) {
            // The same forms, between the same objects in the result's order.
            std::array<int, kVectorSize> at{};
            for (int p = 0; p < m; ++p) {
                at[order[p]] = p;
            }
            FormTable<Checked64>& ordered = formsOut->emplace(m);
            for (int i = 0; i < m; ++i) {
                for (ObjectSet row = forms->Row(i); row != 0; row &= row - 1) {
                    const int j = std::countr_zero(row);
                    ordered.Set(at[i], at[j], (*forms)(i, j));
                }
            }
        }
    }
    return m;
}

// The simple objects of the perpendicular category of one vector, written to the record as
// Quiver::PerpendicularOfVector promises.
template <class Int>
CountOrOutcome PerpendicularOfVectorInto(Quiver& quiver, bool right, Decomposition& record) {
    using Vector = VectorOf<Int>;
    const ArrowCounts<Int> q = ArrowCounts<Int>::Of(quiver);
    Vector target{};
    for (int v = 0; v < kVectorSize; ++v) {
        target[v] = record.m_target[v];
    }
    std::vector<Vector> found;
    const CountOrOutcome outcome = PerpendicularOfVector<Int>(q, right, target, found);
    if (!outcome.Done()) {
        return outcome;
    }
    std::array<DimensionVector, kVectorSize> vectors{};
    const int m = static_cast<int>(found.size());
    for (int k = 0; k < m; ++k) {
        if (!ToDimensionVector(found[k], vectors[k])) {
            return Outcome::OutOfRange;
        }
    }
    if (!PassHolds<Int>()) {
        return Outcome::OutOfRange;  // a pass that did not hold writes nothing
    }
    for (int k = 0; k < m; ++k) {
        record.m_vectors[k] = vectors[k];
    }
    record.m_vectorCount = m;
    return m;
}

}  // namespace

CountOrOutcome ExactPerpendicularCategory(Quiver& q, Side side,
                                          const std::vector<ExactVector>& summands,
                                          std::vector<ExactVector>& objects,
                                          const ArrowCounts<Checked64>* machine,
                                          std::optional<FormTable<Checked64>>* forms) {
    return CategoryObjects(q, side == Side::Right, summands, objects, machine, forms);
}

CountOrOutcome ExactPerpendicularCategory(Quiver& q, Side side, const Decomposition& summands,
                                          std::vector<ExactVector>& objects) {
    if (summands.m_vectorCount < 0 || summands.m_vectorCount > kVectorSize) {
        return Outcome::NoResult;  // not a list the record can hold
    }
    std::vector<ExactVector> exact;
    exact.reserve(summands.m_vectorCount);
    for (int t = 0; t < summands.m_vectorCount; ++t) {
        exact.push_back(ExactOf(summands.m_vectors[t]));
    }
    return ExactPerpendicularCategory(q, side, exact, objects);
}

CountOrOutcome Quiver::PerpendicularCategory(Side side, const Decomposition& summands,
                                             Decomposition& result) {
    std::vector<ExactVector> objects;
    const CountOrOutcome found = ExactPerpendicularCategory(*this, side, summands, objects);
    if (!found.Done()) {
        return found;
    }
    return AppendExactVectors(objects, result);
}

CountOrOutcome AppendExactVectors(const std::vector<ExactVector>& vectors, Decomposition& record) {
    const int m = static_cast<int>(vectors.size());
    if (record.m_vectorCount < 0 || record.m_vectorCount + m > kVectorSize) {
        return Outcome::NoResult;
    }
    std::array<DimensionVector, kVectorSize> small{};
    for (int k = 0; k < m; ++k) {
        if (!ToDimensionVector(vectors[k], small[k])) {
            return Outcome::OutOfRange;
        }
    }
    for (int k = 0; k < m; ++k) {
        record.m_vectors[record.m_vectorCount++] = small[k];
    }
    return m;
}

CountOrOutcome Quiver::PerpendicularOfVector(Side side, Decomposition& record) {
    return InMachineOrExactIntegers([&](auto integers) {
        return PerpendicularOfVectorInto<decltype(integers)>(*this, side == Side::Right, record);
    });
}
