#pragma once

// The perpendicular category of one vector on arrow counts, in the integers of either pass: the
// t_i = p_i - c_i * d, the objects their decompositions collect with the forms among them, and
// the simple objects those settle into.
// Internal to the engine: included by PerpendicularSteps.h.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/DecompositionList.h"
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

// The vectors t_i = p_i - c_i * d of the category of d, where p_i is the dimension vector of the
// indecomposable projective (right) or injective (left) at i and c_i = <d, p_i> (right) or
// <p_i, d> (left), with the forms that need no image of any t_i.
template <class Int, class Vector = std::array<Int, kVectorSize>>
class EndVectors {
public:
    EndVectors(const ArrowCounts<Int>& q, bool right, const Vector& d,
               const std::vector<Vector>& ends)
        : m_q(q),
          m_right(right),
          m_d(d),
          m_ends(ends),
          m_dSide(right ? q.Coimage(d) : q.Image(d)),
          m_dd(q.Dot(d, m_dSide)) {
        for (int i = 0; i < q.m_n; ++i) {
            m_c[i] = q.Dot(ends[i], m_dSide);
        }
    }

    const Int& DSelf() const { return m_dd; }  // <d, d>
    const Int& C(int i) const { return m_c[i]; }
    // t_i on entries 0..n-1.
    void WriteT(int i, Vector& t) const {
        for (int e = 0; e < m_q.m_n; ++e) {
            t[e] = m_ends[i][e];
            t[e].SubtractProduct(m_c[i], m_d[e]);
        }
    }
    // <t_i, t_j> where c_i * c_j * (<d, d> - 1) = 0: <p_i, p_j> - c_j * d_i (right;
    // <p_i, d> = d_i, <p_i, p_j> the paths j->i) or <p_i, p_j> - c_i * d_j (left).
    Int Form(int i, int j) const {
        const int from = m_right ? j : i;
        const int to = m_right ? i : j;
        ProductSum<Int> form;
        form.AddProduct(m_ends[from][to], 1);
        form.AddProduct(m_c[from], -m_d[to]);
        return form.Value();
    }
    // <d, g> (right) or <g, d> (left) for a vector g with the given support.
    Int WithD(const Vector& g, typename ArrowCounts<Int>::Support support) const {
        return ArrowCounts<Int>::Dot(g, support, m_dSide);
    }
    // The form of t_i with g on the side that needs no image: <t_i, g> = g_i - c_i * <d, g>
    // (right, as <p_i, g> = g_i) or <g, t_i> = g_i - c_i * <g, d> (left); `withD` from WithD.
    Int FormWith(int i, const Vector& g, const Int& withD) const {
        ProductSum<Int> form;
        form.AddProduct(g[i], 1);
        form.AddProduct(m_c[i], -withD);
        return form.Value();
    }

private:
    const ArrowCounts<Int>& m_q;
    const bool m_right;
    const Vector& m_d;
    const std::vector<Vector>& m_ends;
    const Vector m_dSide;
    const Int m_dd;
    std::array<Int, kVectorSize> m_c{};
};

// The distinct objects the decompositions of the t_i collect, in the order they come: t_i
// itself, or a vector of a decomposition with its image.
template <class Int, class Vector = std::array<Int, kVectorSize>>
class CollectedObjects {
public:
    using Support = typename ArrowCounts<Int>::Support;

    explicit CollectedObjects(const ArrowCounts<Int>& q) : m_q(q) {}

    int Size() const { return static_cast<int>(m_vectors.size()); }
    std::vector<Vector>& Vectors() { return m_vectors; }

    // Adds t_i (`image` null, `end` = i) or a decomposition's vector (`end` = -1) unless it is
    // there already; NoResult when the list is full.
    Outcome Add(const Vector& v, const Vector* image, int end) {
        const Support support = m_q.SupportOf(v);
        for (std::size_t l = 0; l < m_vectors.size(); ++l) {
            if (m_supports[l] == support && SameOnVertices(m_vectors[l], v, m_q.m_n)) {
                return Outcome::Done;
            }
        }
        if (m_vectors.size() == kVectorSize) {
            return Outcome::NoResult;
        }
        m_vectors.push_back(v);
        m_images.push_back(image != nullptr ? *image : Vector{});
        m_ofEnd.push_back(end);
        m_supports.push_back(support);
        return Outcome::Done;
    }

    // The forms among them without an image of any t_i: closed forms between two t_i, and
    // between t_i and a decomposition's vector g on one side; on the other side a dot product
    // with g's image (left) or coimage (right).
    FormTable<Int> Forms(const EndVectors<Int>& ends, bool right) const {
        const int m = Size();
        std::vector<Vector> coimages;
        std::array<int, kVectorSize> coimageOf{};
        std::array<Int, kVectorSize> withD{};
        std::array<Support, kVectorSize> imageSupports{}, coimageSupports{};
        for (int a = 0; a < m; ++a) {
            if (m_ofEnd[a] < 0) {
                withD[a] = ends.WithD(m_vectors[a], m_supports[a]);
                imageSupports[a] = m_q.SupportOf(m_images[a]);
                if (right) {
                    coimageOf[a] = static_cast<int>(coimages.size());
                    coimages.push_back(m_q.Coimage(m_vectors[a]));
                    coimageSupports[a] = m_q.SupportOf(coimages.back());
                }
            }
        }
        FormTable<Int> forms(m);
        for (int a = 0; a < m; ++a) {
            for (int b = 0; b < m; ++b) {
                const int i = m_ofEnd[a];
                const int j = m_ofEnd[b];
                if (i >= 0 && j >= 0) {
                    forms.Set(a, b, ends.Form(i, j));
                } else if (i >= 0 && right) {
                    forms.Set(a, b, ends.FormWith(i, m_vectors[b], withD[b]));
                } else if (j >= 0 && !right) {
                    forms.Set(a, b, ends.FormWith(j, m_vectors[a], withD[a]));
                } else if (j >= 0) {
                    const Support over = m_supports[b] & coimageSupports[a];
                    if (over != 0) {
                        forms.Set(
                            a, b,
                            ArrowCounts<Int>::Dot(m_vectors[b], over, coimages[coimageOf[a]]));
                    }
                } else {
                    const Support over = m_supports[a] & imageSupports[b];
                    if (over != 0) {
                        forms.Set(a, b, ArrowCounts<Int>::Dot(m_vectors[a], over, m_images[b]));
                    }
                }
            }
        }
        return forms;
    }

private:
    const ArrowCounts<Int>& m_q;
    std::vector<Vector> m_vectors;
    std::vector<Vector> m_images;  // where a decomposition gave the vector
    std::vector<int> m_ofEnd;      // i where the vector is t_i, else -1
    std::vector<Support> m_supports;
};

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
    const std::vector<Vector> paths = AllPaths<Int>(q, right);
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;  // path counts beyond the pass: so are the t_i, at once
    }
    for (int i = 0; i < n; ++i) {
        if (SameOnVertices(paths[i], d, n)) {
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
    const EndVectors<Int> ends(q, right, d, paths);
    WorkList<Int> list(q);  // one for the n + 1 decompositions
    bool exceptional = false;
    if (ends.DSelf() == 1) {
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
    const auto own = [&](int i) { return ends.C(i) == 0 || (exceptional && d[i] == 0); };
    if constexpr (std::is_same_v<Int, Checked64>) {
        // Where the sizes allow a form among them beyond 64 bits, those forms decide before the
        // decompositions of the others whether this pass can hold the step.
        int cBits = 0, dBits = 0, pathBits = 0;
        for (int i = 0; i < n; ++i) {
            if (own(i)) {
                cBits = std::max(cBits, BitSize(std::array{ends.C(i)}, 1));
                dBits = std::max(dBits, BitSize(std::array{d[i]}, 1));
                pathBits = std::max(pathBits, BitSize(paths[i], n));
            }
        }
        if (cBits + dBits > 62 || pathBits > 62) {
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n && own(i); ++j) {
                    if (own(j)) {
                        ends.Form(i, j);
                    }
                }
            }
            if (LeftMachineRange<Int>()) {
                return Outcome::OutOfRange;
            }
        }
    }
    CollectedObjects<Int> collected(q);
    Vector t{};  // written on entries 0..n-1 for each i; the rest stay 0
    for (int i = 0; i < n; ++i) {
        ends.WriteT(i, t);
        if (own(i)) {
            if (collected.Add(t, nullptr, i) != Outcome::Done) {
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
            if (collected.Add(list.Vector(s), &list.Image(s), -1) != Outcome::Done) {
                return Outcome::NoResult;
            }
        }
        if (exceptional && collected.Size() == n - 1) {
            break;
        }
    }
    const FormTable<Int> forms = collected.Forms(ends, right);
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    const Counted settled = SettleSimpleObjects<Int>(q, right, collected.Vectors(), forms);
    if (!settled.Done()) {
        return settled;
    }
    out = std::move(collected.Vectors());
    return settled;
}

}  // namespace calc
