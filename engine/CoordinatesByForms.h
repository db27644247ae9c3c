#pragma once

// A vector's coordinates in the simple objects of a category without an elimination, from the
// Euler forms among them. Internal to the engine: included by PerpendicularSteps.h.

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/FormTable.h"
#include "engine/SinksFirst.h"

namespace calc {

enum class Coordinates { Found, None, Unknown };

// The coordinates y of v in the basis by its forms, where those among the basis vectors are 1 on
// the diagonal and without a cycle among the pairs with a form that is not 0: that matrix is then
// unitriangular in some order, so the basis is linearly independent, and y * forms = (<v, B_b>)_b
// has exactly one solution, found by substitution. v is a combination of the basis exactly when
// that y gives it back. Found: y is whole, non-negative and at most INT32_MAX (as a 32-bit search
// could take it); None: v is no such combination; Unknown: the forms are not of that kind or y
// is larger. Prepared once for many v on one basis: the order and the check of the forms, and
// (with `supports`: for each basis vector the vertices where it may not be 0, a superset of its
// entries that are not 0) the entries of each basis vector, so that each <v, B_b> and the
// check of y run over the entries where B_b is not 0.
template <class Int>
class FormCoordinates {
public:
    using Vector = VectorOf<Int>;
    using Support = typename ArrowCounts<Int>::Support;
    using Supports = std::array<Support, kVectorSize>;
    FormCoordinates(const ArrowCounts<Int>& q, const std::vector<Vector>& basis,
                    const FormTable<Int>& forms, const Supports* supports)
        : m_q(q), m_basis(basis), m_forms(forms), m_m(forms.Size()) {
        // Each object after the objects it meets; an object whose form with itself is not 1, or
        // a cycle among them, leaves the forms undecided.
        std::array<ObjectSet, kVectorSize> meets{};
        for (int k = 0; k < m_m; ++k) {
            if (!(forms(k, k) == 1)) {
                return;
            }
            meets[k] = forms.Meets(k);
        }
        if (::SinksFirst(m_m, meets, m_order) < m_m) {
            return;
        }
        m_decided = true;
        const Support vertices = q.m_n >= 32 ? ~Support{0} : (Support{1} << q.m_n) - 1;
        for (int k = 0; k < m_m; ++k) {
            m_supports[k] = (supports ? (*supports)[k] : ~Support{0}) & vertices;
        }
    }

    Coordinates Of(const Vector& v, Vector& y) const {
        if (!m_decided) {
            return Coordinates::Unknown;
        }
        // Column b of y * forms has y at b and at the objects that meet b, all placed after it.
        // Each <v, B_b> over the entries where the coimage is not 0 (and B_b's where known): the
        // same terms as over B_b's entries but for products with a 0 factor, which change no
        // sum and leave no pass.
        const Vector vSide = m_q.Coimage(v);
        const Support vSupport = m_q.SupportOf(vSide);
        Vector solution{};
        ObjectSet used = 0;  // where the solution is not 0
        for (int j = m_m - 1; j >= 0; --j) {
            const int b = m_order[j];
            Int value = ArrowCounts<Int>::Dot(m_basis[b], vSupport & m_supports[b], vSide);
            for (ObjectSet rest = m_forms.MetBy(b) & used; rest != 0; rest &= rest - 1) {
                const int a = std::countr_zero(rest);
                value.SubtractProduct(solution[a], m_forms.NonZero(a, b));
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
        // Over each used object's entries (all n where the supports are not known): the other
        // terms are products with a 0 factor.
        Vector sum{};
        for (ObjectSet rest = used; rest != 0; rest &= rest - 1) {
            const int a = std::countr_zero(rest);
            for (Support entries = m_supports[a]; entries != 0; entries &= entries - 1) {
                const int e = std::countr_zero(entries);
                sum[e].AddProduct(solution[a], m_basis[a][e]);
            }
        }
        for (int e = 0; e < m_q.m_n; ++e) {
            if (sum[e] != v[e]) {
                return Coordinates::None;
            }
        }
        y = solution;
        return Coordinates::Found;
    }

private:
    const ArrowCounts<Int>& m_q;
    const std::vector<Vector>& m_basis;
    const FormTable<Int>& m_forms;
    const int m_m;
    bool m_decided = false;
    std::array<int, kVectorSize> m_order{};
    Supports m_supports{};
};

}  // namespace calc
