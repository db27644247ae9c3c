#pragma once

// The vectors t_i = p_i - c_i * d of the perpendicular category of d on arrow counts, and the
// objects their decompositions collect, with the forms among those.
// Internal to the engine: included by PerpendicularOfVector.h.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CheckedInteger.h"
#include "engine/FormTable.h"
#include "engine/Outcome.h"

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

// The vectors t_i = p_i - c_i * d of the category of d, where p_i is the dimension vector of the
// indecomposable projective (right) or injective (left) at i and c_i = <d, p_i> (right) or
// <p_i, d> (left), with the forms that need no image of any t_i.
template <class Int>
class CategoryProjectives {
public:
    using Vector = VectorOf<Int>;
    CategoryProjectives(const ArrowCounts<Int>& q, bool right, const Vector& d,
                        const std::vector<Vector>& ends)
        : m_q(q),
          m_right(right),
          m_d(d),
          m_dSupport(q.SupportOf(d)),
          m_ends(ends),
          m_dSide(right ? q.Coimage(d) : q.Image(d)),
          m_dSideSupport(q.SupportOf(m_dSide)),
          m_dd(ArrowCounts<Int>::Dot(d, m_dSideSupport, m_dSide)) {
        // Over the entries where d's side is not 0, found once: the other terms have a 0 factor,
        // which changes no sum and leaves no pass.
        for (int i = 0; i < q.m_n; ++i) {
            m_c[i] = ArrowCounts<Int>::Dot(ends[i], m_dSideSupport, m_dSide);
        }
    }

    const Int& DSelf() const { return m_dd; }  // <d, d>
    const Int& C(int i) const { return m_c[i]; }
    // t_i on entries 0..n-1.
    void WriteT(int i, Vector& t) const {
        for (int e = 0; e < m_q.m_n; ++e) {
            t[e] = m_ends[i][e];
        }
        if (m_c[i] == 0) {
            return;
        }
        // Over d's support: elsewhere the product is 0 and changes nothing.
        for (auto rest = m_dSupport; rest != 0; rest &= rest - 1) {
            const int e = std::countr_zero(rest);
            t[e].SubtractProduct(m_c[i], m_d[e]);
        }
    }
    // <t_i, t_j> where c_i * c_j * (<d, d> - 1) = 0: <p_i, p_j> - c_j * d_i (right;
    // <p_i, d> = d_i, <p_i, p_j> the paths j->i) or <p_i, p_j> - c_i * d_j (left).
    Int Form(int i, int j) const {
        const int from = m_right ? j : i;
        const int to = m_right ? i : j;
        if (m_d[to] == 0 || m_c[from] == 0) {
            return m_ends[from][to];  // no product to take off (as in a category of d's step)
        }
        return MinusProduct(m_ends[from][to], m_c[from], m_d[to]);
    }
    // <d, g> (right) or <g, d> (left) for a vector g with the given support.
    Int WithD(const Vector& g, typename ArrowCounts<Int>::Support support) const {
        return ArrowCounts<Int>::Dot(g, support, m_dSide);
    }
    // The form of t_i with g on the side that needs no image: <t_i, g> = g_i - c_i * <d, g>
    // (right, as <p_i, g> = g_i) or <g, t_i> = g_i - c_i * <g, d> (left); `withD` from WithD.
    Int FormWith(int i, const Vector& g, const Int& withD) const {
        if (withD == 0 || m_c[i] == 0) {
            return g[i];
        }
        return MinusProduct(g[i], m_c[i], withD);
    }

private:
    // x - c * y, with the product summed as forms are: only a result beyond the pass leaves it.
    static Int MinusProduct(const Int& x, const Int& c, const Int& y) {
        ProductSum<Int> sum;
        sum.AddProduct(x, 1);
        sum.AddProduct(c, -y);
        return sum.Value();
    }

    const ArrowCounts<Int>& m_q;
    const bool m_right;
    const Vector& m_d;
    const typename ArrowCounts<Int>::Support m_dSupport;
    const std::vector<Vector>& m_ends;
    const Vector m_dSide;
    const typename ArrowCounts<Int>::Support m_dSideSupport;
    const Int m_dd;
    std::array<Int, kVectorSize> m_c{};
};

// The distinct objects the decompositions of the t_i collect, in the order they come: t_i
// itself, or a vector of a decomposition with its image.
template <class Int>
class CollectedObjects {
public:
    using Vector = VectorOf<Int>;
    using Support = typename ArrowCounts<Int>::Support;

    // Room for as many as it mostly holds (two per vertex) from the start: growing a list of
    // vectors moves them each time.
    explicit CollectedObjects(const ArrowCounts<Int>& q) : m_q(q) {
        const auto room = static_cast<std::size_t>(std::min(2 * q.m_n, kVectorSize));
        m_vectors.reserve(room);
        m_images.reserve(room);
        m_ofEnd.reserve(room);
        m_supports.reserve(room);
        m_imageSupports.reserve(room);
    }

    int Size() const { return static_cast<int>(m_vectors.size()); }
    std::vector<Vector>& Vectors() { return m_vectors; }

    // Adds t_i (`image` null, `end` = i) or a decomposition's vector (`end` = -1) unless it is
    // there already; NoResult when the list is full.
    Outcome Add(const Vector& v, const Vector* image, int end) {
        return Add(v, m_q.SupportOf(v), image, image != nullptr ? m_q.SupportOf(*image) : 0, end);
    }
    // The same with the supports (bit e set exactly where the entry is not 0) known.
    Outcome Add(const Vector& v, Support support, const Vector* image, Support imageSupport,
                int end) {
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
        m_imageSupports.push_back(imageSupport);
        return Outcome::Done;
    }

    // Bit e set where the vector's entry e is not 0, for each vector.
    const std::vector<Support>& Supports() const { return m_supports; }

    // The forms among them without an image of any t_i: closed forms between two t_i, and
    // between t_i and a decomposition's vector g on one side; on the other side a dot product
    // with g's image (left) or coimage (right).
    FormTable<Int> Forms(const CategoryProjectives<Int>& ends, bool right) const {
        const int m = Size();
        std::vector<Vector> coimages;
        if (right) {
            coimages.reserve(static_cast<std::size_t>(m));
        }
        std::array<int, kVectorSize> coimageOf{};
        std::array<Int, kVectorSize> withD{};
        std::array<Support, kVectorSize> imageSupports{}, coimageSupports{};
        for (int a = 0; a < m; ++a) {
            if (m_ofEnd[a] < 0) {
                withD[a] = ends.WithD(m_vectors[a], m_supports[a]);
                imageSupports[a] = m_imageSupports[a];
                if (right) {
                    coimageOf[a] = static_cast<int>(coimages.size());
                    coimages.push_back(m_q.Coimage(m_vectors[a]));
                    coimageSupports[a] = m_q.SupportOf(coimages.back());
                }
            }
        }
        // The t_i and the decompositions' vectors apart, so that each block of pairs is one rule;
        // each pair is written once.
        std::array<int, kVectorSize> endsAt{}, gotAt{}, endOf{};  // endOf[k]: the i of endsAt[k]
        int endCount = 0, gotCount = 0;
        for (int a = 0; a < m; ++a) {
            if (m_ofEnd[a] >= 0) {
                endOf[endCount] = m_ofEnd[a];
                endsAt[endCount++] = a;
            } else {
                gotAt[gotCount++] = a;
            }
        }
        FormTable<Int> forms(m);
        const auto withImage = [&](int a, int b) {  // <vector a, g_b> by g_b's image
            const Support over = m_supports[a] & imageSupports[b];
            if (over != 0) {
                forms.SetNew(a, b, ArrowCounts<Int>::Dot(m_vectors[a], over, m_images[b]));
            }
        };
        for (int a = 0; a < m; ++a) {
            const int i = m_ofEnd[a];
            if (i >= 0) {
                for (int k = 0; k < endCount; ++k) {
                    forms.SetNew(a, endsAt[k], ends.Form(i, endOf[k]));
                }
                for (int k = 0; k < gotCount; ++k) {
                    const int b = gotAt[k];
                    if (right) {
                        forms.SetNew(a, b, ends.FormWith(i, m_vectors[b], withD[b]));
                    } else {
                        withImage(a, b);
                    }
                }
                continue;
            }
            for (int k = 0; k < endCount; ++k) {
                const int b = endsAt[k];
                if (!right) {
                    forms.SetNew(a, b, ends.FormWith(endOf[k], m_vectors[a], withD[a]));
                    continue;
                }
                // <g_a, t_j> by g_a's coimage.
                const Support over = m_supports[b] & coimageSupports[a];
                if (over != 0) {
                    forms.SetNew(a, b,
                                 ArrowCounts<Int>::Dot(m_vectors[b], over, coimages[coimageOf[a]]));
                }
            }
            for (int k = 0; k < gotCount; ++k) {
                withImage(a, gotAt[k]);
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
    std::vector<Support> m_imageSupports;  // where a decomposition gave the vector
};

}  // namespace calc
