#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CheckedArithmetic.h"
#include "engine/CoordinatesByForms.h"
#include "engine/Decomposition.h"
#include "engine/EulerMatrix.h"
#include "engine/ExactPerpendicular.h"
#include "engine/FormTable.h"
#include "engine/IntegerPasses.h"
#include "engine/Quiver.h"

// Three stages on the list: the imaginary vectors go to the front (stage 1); real vectors with
// non-zero forms between them become the simple objects of the category they generate (stage 2);
// with imaginary vectors present, each real vector is split off the earlier vectors it has a
// positive form with (stage 3). Every step keeps the sum of multiplicity times vector.

namespace {

using calc::Coordinates;

// Stage 3 of a generic decomposition ends after a handful of moves (at most 4 in thousands of
// random trials); a list that keeps moving is not one the method applies to, and this bound stops
// it. Lists whose vectors grow on every move end earlier, as out of range.
constexpr int kMaxMoves = 2000;

// Stage 1: the imaginary vectors to the front, each by exchanges with its left neighbour that
// keep m_(p-1)*v_(p-1) + m_p*v_p. Returns the number of imaginary vectors, or OutOfRange.
CountOrOutcome ImaginaryToFront(const EulerMatrix& form, Decomposition& list) {
    auto& v = list.m_vectors;
    auto& m = list.m_multiplicities;
    int c = 0;
    for (int i = 0; i < list.m_vectorCount; ++i) {
        // <v, v> over v's support alone (the same terms as the image's), out of range as a
        // form beyond 64 bits.
        const std::optional<std::int64_t> tits = EulerMatrix::InWord(form.Square(v[i]));
        if (!tits) {
            return Outcome::OutOfRange;
        }
        if (*tits >= 1) {
            continue;
        }
        for (int p = i; p > c; --p) {
            const DimensionVector alpha = v[p - 1];
            const DimensionVector beta = v[p];
            const int alphaCount = m[p - 1];
            const int betaCount = m[p];
            const auto l = form.Value(beta, alpha);
            if (!l || !AddMultiple(beta, -*l, alpha, kVectorSize, v[p - 1]) ||
                !MultiplyAdd(*l, betaCount, alphaCount, m[p])) {
                return Outcome::OutOfRange;
            }
            v[p] = alpha;
            m[p - 1] = betaCount;
        }
        ++c;
    }
    return c;
}

// The coordinates of vectors in the simple objects of a category, by the forms among them where
// those decide them (FormCoordinates): the same answers as the 32-bit search on independent
// vectors, without an elimination for each vector.
class ObjectCoordinates {
public:
    // `forms`: those among the objects where the category's calculation has them on machine
    // integers (the same values FormsAmong would find).
    ObjectCoordinates(const ArrowCounts<Checked64>& q, const std::vector<ExactVector>& objects,
                      std::optional<calc::FormTable<Checked64>>& forms)
        : m_q(q) {
        m_usable = calc::OnMachineWordOnly([&] {
            m_objects.reserve(objects.size());
            for (const ExactVector& object : objects) {
                m_objects.push_back(calc::FromExactVector<Checked64>(object));
            }
            m_forms = forms ? std::move(*forms) : calc::FormsAmong<Checked64>(m_q, m_objects);
        });
        if (m_usable) {  // the order, the forms' check and the objects' entries once
            calc::FormCoordinates<Checked64>::Supports supports{};
            for (std::size_t k = 0; k < m_objects.size(); ++k) {
                supports[k] = m_q.SupportOf(m_objects[k]);
            }
            m_prepared.emplace(m_q, m_objects, m_forms, &supports);
        }
    }

    // Found: the coordinates are in `multiplicities`; None: v is no non-negative whole
    // combination; Unknown: the search must decide.
    Coordinates Of(const DimensionVector& v, std::array<int, kVectorSize>& multiplicities) const {
        if (!m_usable) {
            return Coordinates::Unknown;
        }
        std::array<Checked64, kVectorSize> target{}, y{};
        for (int e = 0; e < kVectorSize; ++e) {
            target[e] = v[e];
        }
        Coordinates found = Coordinates::Unknown;
        if (!calc::OnMachineWordOnly([&] { found = m_prepared->Of(target, y); })) {
            return Coordinates::Unknown;
        }
        if (found == Coordinates::Found) {
            for (int t = 0; t < kVectorSize; ++t) {
                multiplicities[t] = static_cast<int>(y[t].Value());
            }
        }
        return found;
    }

private:
    const ArrowCounts<Checked64>& m_q;
    std::vector<std::array<Checked64, kVectorSize>> m_objects;
    calc::FormTable<Checked64> m_forms;
    bool m_usable = false;
    std::optional<calc::FormCoordinates<Checked64>> m_prepared;
};

// Stage 2: when the real vectors (positions c to k-1) do not have form 0 against each other, they
// become the simple objects of the category they generate (right perpendicular of the left
// perpendicular of them), with the coefficients of the real part of the sum as multiplicities.
Outcome RealToSimpleObjects(Quiver& quiver, const EulerMatrix& form, int c, Decomposition& list) {
    const int n = quiver.m_vertexCount;
    const int k = list.m_vectorCount;
    const int s = k - c;
    // The forms <v_j, v_b> for b < j, with the image of each v_b found once.
    bool orthogonal = true;
    for (int b = c; b < k && orthogonal; ++b) {
        EulerMatrix::Image image;
        form.ImageOf(list.m_vectors[b], form.SupportOf(list.m_vectors[b]), image);
        const EulerMatrix::Support over = form.SupportOf(image);
        for (int j = b + 1; j < k && orthogonal; ++j) {
            orthogonal = EulerMatrix::Dot(list.m_vectors[j], over, image) == 0;
        }
    }
    if (orthogonal) {
        return Outcome::Done;
    }
    std::vector<ExactVector> real;
    real.reserve(s);
    for (int t = 0; t < s; ++t) {
        real.push_back(ExactOf(list.m_vectors[c + t]));
    }
    // The quiver's arrows counted once for both categories and the coordinates in them, from
    // the Euler matrix's counts.
    const ArrowCounts<Checked64> q = ArrowCounts<Checked64>::Of(quiver, form);
    // The objects of the left category may pass 32 bits although those of the category they
    // generate, inside the sum, do not: they stay exact between the two.
    std::vector<ExactVector> left;
    if (s < n) {
        const CountOrOutcome found = ExactPerpendicularCategory(quiver, Side::Left, real, left, &q);
        if (!found.Done()) {
            return found.outcome;
        }
    }
    std::vector<ExactVector> objects;
    std::optional<calc::FormTable<Checked64>> forms;
    const CountOrOutcome category =
        ExactPerpendicularCategory(quiver, Side::Right, left, objects, &q, &forms);
    if (!category.Done()) {
        return category.outcome;
    }
    const int found = category.count;
    Decomposition simple;
    simple.Reset(n);
    const CountOrOutcome appended = AppendExactVectors(objects, simple);
    if (!appended.Done()) {
        return appended.outcome;
    }
    // s real vectors of a generic decomposition generate a category with s simple objects. With
    // fewer (the list was no generic decomposition), the positions left over keep the zero vector
    // with multiplicity 0, which leaves the sum as it was; more would not fit into the list.
    if (found > s) {
        return Outcome::NoResult;
    }
    std::array<std::int64_t, kVectorSize> w{};
    const ObjectCoordinates coordinates(q, objects, forms);
    for (int j = c; j < k; ++j) {
        DimensionVector rest = list.m_vectors[j];
        // A real vector that is no combination of the simple objects would drop its share of
        // the sum from the list; that is no decomposition of the dimension vector any more.
        const Coordinates known = coordinates.Of(rest, simple.m_multiplicities);
        if (known == Coordinates::None ||
            (known == Coordinates::Unknown &&
             simple.SearchCombination(rest) != SearchOutcome::Found)) {
            return Outcome::NoResult;
        }
        for (int t = 0; t < s; ++t) {
            w[t] +=
                static_cast<std::int64_t>(list.m_multiplicities[j]) * simple.m_multiplicities[t];
            simple.m_multiplicities[t] = 0;
        }
    }
    for (int t = 0; t < s; ++t) {
        if (!FitsEntry(w[t])) {
            return Outcome::OutOfRange;
        }
        list.m_multiplicities[c + t] = static_cast<int>(w[t]);
        for (int e = 0; e < n; ++e) {
            list.m_vectors[c + t][e] = simple.m_vectors[t][e];
        }
    }
    return Outcome::Done;
}

// Stage 3: each real vector moves in front of every earlier vector it has a positive form with,
// and is split off it: m_i*v_i + mu*u = m_i*(v_i - g*u) + (g*m_i + mu)*u.
Outcome SplitRealVectors(const EulerMatrix& form, int n, int c, Decomposition& list) {
    auto& v = list.m_vectors;
    auto& m = list.m_multiplicities;
    int moves = 0;
    for (int d = c; d < list.m_vectorCount;) {
        const DimensionVector u = v[d];
        // <u, v_i> for every earlier v_i from the coimage of u, found once, over its entries
        // that are not 0: the same sum of products in a different order, exact in 128 bits.
        EulerMatrix::Image uSide;
        form.CoimageOf(u, form.SupportOf(u), uSide);
        const EulerMatrix::Support over = form.SupportOf(uSide);
        int mu = m[d];
        int pos = d;
        for (int i = d - 1; i >= 0; --i) {
            const std::optional<std::int64_t> form64 =
                EulerMatrix::InWord(EulerMatrix::Dot(v[i], over, uSide));
            if (!form64) {
                return Outcome::OutOfRange;
            }
            const std::int64_t g = *form64;
            if (g <= 0) {
                continue;
            }
            if (++moves > kMaxMoves) {
                return Outcome::NoResult;
            }
            DimensionVector split = v[i];
            int grown = 0;
            if (!AddMultiple(v[i], -g, u, n, split) || !MultiplyAdd(g, m[i], mu, grown)) {
                return Outcome::OutOfRange;
            }
            for (int q = pos; q >= i + 2; --q) {
                v[q] = v[q - 1];
                m[q] = m[q - 1];
            }
            v[i + 1] = split;
            m[i + 1] = m[i];
            for (int e = 0; e < n; ++e) {
                v[i][e] = u[e];
            }
            m[i] = grown;
            pos = i;
            mu = grown;
        }
        d = pos + 1;
    }
    return Outcome::Done;
}

}  // namespace

CountOrOutcome Quiver::GenericSSDecomposition(Decomposition& record) {
    return GenericSSDecomposition(record, EulerMatrix(*this));
}

CountOrOutcome Quiver::GenericSSDecomposition(Decomposition& record, const EulerMatrix& form) {
    if (record.m_vectorCount < 0 || record.m_vectorCount > kVectorSize) {
        return Outcome::NoResult;  // not a list the record can hold
    }
    Decomposition list = record;  // the record changes only when every stage succeeds
    const CountOrOutcome imaginary = ImaginaryToFront(form, list);
    if (!imaginary.Done()) {
        return imaginary;
    }
    const int c = imaginary.count;
    const int k = list.m_vectorCount;
    if (c == k) {
        record = list;
        return c;
    }
    const Outcome stage2 = RealToSimpleObjects(*this, form, c, list);
    if (stage2 != Outcome::Done) {
        return stage2;
    }
    if (c > 0) {
        const Outcome stage3 = SplitRealVectors(form, m_vertexCount, c, list);
        if (stage3 != Outcome::Done) {
            return stage3;
        }
    }
    record = list;
    return c == 0 ? 0 : k;
}
