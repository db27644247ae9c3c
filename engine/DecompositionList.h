#pragma once

// The generic decomposition on arrow counts, in the integers of either pass: the list of vectors
// with their images and kept forms, and the merge of two of them.
// Internal to the engine: included by GenericDecomposition.cpp and PerpendicularCategory.cpp.

#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/IntegerPasses.h"
#include "engine/Outcome.h"
#include "engine/PassKronecker.h"

namespace calc {

// Enough merges for any dimension vector of the program; only a target the method cannot
// settle (negative entries from a derived calculation) ever reaches it.
constexpr int kMaxMerges = 100000;

template <class Int>
struct Recipe {
    Int onBeta, onAlpha;
};

template <class Int>
struct Merged {
    Recipe<Int> gamma1, gamma2;
    Int mu1, mu2;  // mu2 = 0: gamma2 is not there
};

// The list being decomposed with each vector's image under the arrows, so that a form is one dot
// product over the entries where the vector is not 0. Vectors live in slots: moving them around
// the list moves slot numbers only, and their kept forms stay valid. One list serves every
// decomposition on its quiver: Clear keeps the storage.
template <class Int>
class WorkList {
public:
    using BigVector = std::array<Int, kVectorSize>;

    // A list on n vertices never holds more than n vectors (it starts with one per vertex of the
    // target's support, and a merge replaces two by at most two), so it has n slots and one
    // scratch slot for merges, and a form table of those.
    explicit WorkList(const ArrowCounts<Int>& q)
        : m_q(q),
          m_capacity(q.m_n),
          m_vectors(m_capacity + 1),
          m_images(m_capacity + 1),
          m_multiplicities(m_capacity + 1),
          m_form(static_cast<std::size_t>((m_capacity + 1) * (m_capacity + 1))) {
        Clear();
    }

    void Clear() {
        m_size = 0;
        for (int x = 0; x <= m_capacity; ++x) {
            m_slot[x] = x;
        }
        m_known.fill(0);
    }

    int Size() const { return m_size; }
    // A form, computed when first asked for and kept until one of its vectors changes.
    const Int& Form(int x, int y) {
        const int sx = m_slot[x];
        const int sy = m_slot[y];
        const std::size_t at = static_cast<std::size_t>(sx * (m_capacity + 1) + sy);
        const Bits bit = Bits{1} << sy;
        if ((m_known[sx] & bit) == 0) {
            m_form[at] = ArrowCounts<Int>::Dot(m_vectors[sx], m_support[sx], m_images[sy]);
            m_known[sx] |= bit;
        }
        return m_form[at];
    }
    const BigVector& Vector(int x) const { return m_vectors[m_slot[x]]; }
    const Int& Multiplicity(int x) const { return m_multiplicities[m_slot[x]]; }

    // Appends the unit vector at vertex v.
    void AppendUnit(int v, const Int& multiplicity) {
        const int slot = m_slot[m_size++];
        BigVector& vector = m_vectors[slot];
        for (int e = 0; e < m_q.m_n; ++e) {
            vector[e] = e == v ? 1 : 0;
        }
        // Its image is the column of v: -count[i][v], and 1 at v.
        BigVector& image = m_images[slot];
        for (int i = 0; i < m_q.m_n; ++i) {
            image[i] = -m_q.m_count[i][v];
        }
        image[v] = 1;
        m_support[slot] = Bits{1} << v;
        m_multiplicities[slot] = multiplicity;
        Forget(slot);
    }

    // The pair alpha at c, beta at c+1 becomes the merge's vectors (beta's place is left when
    // there is one only).
    void Replace(int c, const Merged<Int>& merged) {
        const int alpha = m_slot[c];
        const int beta = m_slot[c + 1];
        const int fresh = m_slot[m_capacity];  // the scratch slot
        Combine(merged.gamma1, beta, alpha, fresh);
        m_multiplicities[fresh] = merged.mu1;
        if (merged.mu2 != 0) {
            Combine(merged.gamma2, beta, alpha, beta);
            m_multiplicities[beta] = merged.mu2;
            Forget(beta);
        }
        // gamma1 takes alpha's position, and alpha's slot becomes the scratch one.
        m_slot[c] = fresh;
        m_slot[m_capacity] = alpha;
        Forget(fresh);
        if (merged.mu2 == 0) {
            Erase(c + 1);
        }
    }

    // The vectors at first, first+1, ... now are those that stood at from[0], from[1], ...
    void Permute(int first, int size, const std::array<int, kVectorSize>& from) {
        const auto old = m_slot;
        for (int t = 0; t < size; ++t) {
            m_slot[first + t] = old[from[t]];
        }
    }

private:
    using Bits = typename ArrowCounts<Int>::Support;
    static_assert(kVectorSize <= 32);

    // Vector x leaves the list; those after it move up by one.
    void Erase(int x) {
        const int freed = m_slot[x];
        for (int p = x; p + 1 < m_size; ++p) {
            m_slot[p] = m_slot[p + 1];
        }
        m_slot[--m_size] = freed;
    }

    // Slot `out` := r.onBeta * (slot beta) + r.onAlpha * (slot alpha), and the same of the
    // images, over the entries where either is not 0; `out` may be beta.
    void Combine(const Recipe<Int>& r, int beta, int alpha, int out) {
        const Bits support = m_support[beta] | m_support[alpha];
        Bits result = 0;
        BigVector& vector = m_vectors[out];
        for (int e = 0; e < m_q.m_n; ++e) {
            if ((support >> e & 1) == 0) {
                vector[e] = 0;
                continue;
            }
            Int value = r.onBeta * m_vectors[beta][e];
            value.AddProduct(r.onAlpha, m_vectors[alpha][e]);
            result |= static_cast<Bits>(value != 0) << e;
            vector[e] = std::move(value);
        }
        m_support[out] = result;
        BigVector& image = m_images[out];
        for (int e = 0; e < m_q.m_n; ++e) {
            Int value = r.onBeta * m_images[beta][e];
            value.AddProduct(r.onAlpha, m_images[alpha][e]);
            image[e] = std::move(value);
        }
    }

    // The forms of the vector in that slot are unknown.
    void Forget(int slot) {
        m_known[slot] = 0;
        const Bits keep = ~(Bits{1} << slot);
        for (Bits& row : m_known) {
            row &= keep;
        }
    }

    const ArrowCounts<Int>& m_q;
    const int m_capacity;
    int m_size = 0;
    std::array<int, kVectorSize + 1> m_slot{};      // [position]: its slot; [capacity]: the scratch
    std::vector<BigVector> m_vectors;               // [slot]
    std::vector<BigVector> m_images;                // [slot]
    std::vector<Int> m_multiplicities;              // [slot]
    std::array<Bits, kVectorSize + 1> m_support{};  // [slot]: entries not 0
    std::array<Bits, kVectorSize + 1> m_known{};    // [slot x]: bit y set where <x, y> is kept
    std::vector<Int> m_form;  // [slot x * (capacity + 1) + slot y], valid where known
};

// Replaces alpha (multiplicity ma) and beta (mb), with a = -<beta, alpha> >= 1, by at most two
// vectors with the same weighted sum, case for case as the 32-bit merge does.
template <class Int>
Outcome Merge(const Int& ma, const Int& mb, const Int& ea, const Int& eb, const Int& a,
              Merged<Int>& out) {
    if (ea == 1 && eb == 1) {
        Kronecker<Int> k;
        if (!Decompose(mb, ma, a, k)) {
            return Outcome::NoResult;
        }
        out = {{k.x1, k.y1}, {k.x2, k.y2}, k.m1, k.m2};
    } else if (ea == 1 && eb <= 0 && ma - a * mb >= 0) {
        out = {{1, a}, {0, 1}, mb, ma - a * mb};
    } else if (ea <= 0 && eb == 1 && mb - a * ma > 0) {
        out = {{1, 0}, {a, 1}, mb - a * ma, ma};
    } else if (ea <= 0 && eb == 1 && mb - a * ma == 0) {
        out = {{a, 1}, {0, 0}, ma, 0};
    } else {
        out = {{mb, ma}, {0, 0}, 1, 0};
    }
    return Outcome::Done;
}

// The generic decomposition of `target` on q in q's vertex order: the number of vectors.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted GenericDecomposition(const ArrowCounts<Int>& q, const Vector& target, WorkList<Int>& list) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Outcome::NoVertexOrder;
    }
    list.Clear();
    for (const int v : q.m_order) {
        if (target[v] != 0) {
            list.AppendUnit(v, target[v]);
        }
    }
    for (int merges = 0; list.Size() > 1; ++merges) {
        if (merges == kMaxMerges) {
            return Outcome::NoResult;
        }
        if (LeftMachineRange<Int>()) {
            return Outcome::OutOfRange;
        }
        const int count = list.Size();
        // The closest pair c < j with <beta_j, beta_c> < 0, the smallest c among equals.
        int c = -1, j = -1;
        for (int distance = 1; distance < count && c < 0; ++distance) {
            for (int first = 0; first + distance < count; ++first) {
                if (list.Form(first + distance, first) < 0) {
                    c = first;
                    j = first + distance;
                    break;
                }
            }
        }
        if (c < 0) {
            break;
        }
        if (j - c > 1) {
            // The vectors between that meet beta_j go in front of the pair, the others behind it.
            std::array<int, kVectorSize> from{};
            int size = 0;
            for (int k = c + 1; k < j; ++k) {
                if (list.Form(j, k) != 0) {
                    from[size++] = k;
                }
            }
            const int before = size;
            from[size++] = c;
            from[size++] = j;
            for (int k = c + 1; k < j; ++k) {
                if (list.Form(j, k) == 0) {
                    from[size++] = k;
                }
            }
            list.Permute(c, size, from);
            c += before;
        }
        const Int ea = list.Form(c, c);
        const Int eb = list.Form(c + 1, c + 1);
        const Int a = -list.Form(c + 1, c);
        Merged<Int> merged;
        const Outcome failure =
            Merge<Int>(list.Multiplicity(c), list.Multiplicity(c + 1), ea, eb, a, merged);
        if (failure != Outcome::Done) {
            return failure;
        }
        list.Replace(c, merged);
    }
    return list.Size();
}

}  // namespace calc
