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
// is larger.
template <class Int>
Coordinates CoordinatesByForms(const ArrowCounts<Int>& q, const std::vector<VectorOf<Int>>& basis,
                               const FormTable<Int>& forms, const VectorOf<Int>& v,
                               VectorOf<Int>& y) {
    using Vector = VectorOf<Int>;
    const int m = forms.Size();
    const int n = q.m_n;
    // Each object after the objects it meets; an object whose form with itself is not 1, or a
    // cycle among them, leaves the forms undecided.
    std::array<ObjectSet, kVectorSize> meets{};
    for (int k = 0; k < m; ++k) {
        if (!(forms(k, k) == 1)) {
            return Coordinates::Unknown;
        }
        meets[k] = forms.Meets(k);
    }
    std::array<int, kVectorSize> order{};
    if (::SinksFirst(m, meets, order) < m) {
        return Coordinates::Unknown;
    }
    // Column b of y * forms has y at b and at the objects that meet b, all placed after it.
    // Each <v, B_b> over the entries where the coimage is not 0, found once: the same terms as
    // over B_b's entries but for products with a 0 factor, which change no sum and leave no pass.
    const Vector vSide = q.Coimage(v);
    const auto vSupport = q.SupportOf(vSide);
    Vector solution{};
    ObjectSet used = 0;  // where the solution is not 0
    for (int j = m - 1; j >= 0; --j) {
        const int b = order[j];
        Int value = ArrowCounts<Int>::Dot(basis[b], vSupport, vSide);
        for (ObjectSet rest = forms.MetBy(b) & used; rest != 0; rest &= rest - 1) {
            const int a = std::countr_zero(rest);
            value.SubtractProduct(solution[a], forms(a, b));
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
    for (int e = 0; e < n; ++e) {
        if (sum[e] != v[e]) {
            return Coordinates::None;
        }
    }
    y = solution;
    return Coordinates::Found;
}

}  // namespace calc
