#include <bit>
#include <cstdint>

#include "engine/Decomposition.h"
#include "engine/EulerMatrix.h"
#include "engine/KroneckerDecomposition.h"
#include "engine/Quiver.h"

namespace {

using Wide = __int128;

// Enough merges for any dimension vector of the program; only a target the method cannot
// settle (negative entries from a derived calculation) ever reaches it.
constexpr int kMaxMerges = 100000;

using Support = EulerMatrix::Support;

// A vector with the bits of its entries that are not 0: entries outside them are 0.
struct Supported {
    const DimensionVector& v;
    Support support;
    const EulerMatrix::Image& image;  // of v under the arrows
};

// image := p*u.image + q*w.image on entries 0..n-1: the image of p*u + q*w, by linearity. The
// caller has checked that p*u + q*w has 32-bit entries, so the image fits 64 bits; then the sum
// taken modulo 2^64, in plain unsigned 64-bit steps whatever the size of p and q, is exact.
void CombineImages(Wide p, Supported u, Wide q, Supported w, int n, EulerMatrix::Image& image) {
    const auto p64 = static_cast<std::uint64_t>(p);
    const auto q64 = static_cast<std::uint64_t>(q);
    for (int i = 0; i < n; ++i) {
        image[i] = static_cast<std::int64_t>(p64 * static_cast<std::uint64_t>(u.image[i]) +
                                             q64 * static_cast<std::uint64_t>(w.image[i]));
    }
}

// gamma := p*u + q*w on entries 0..n-1, and its support; false when an entry does not fit 32
// bits. Only entries where u or w is not 0 take a step.
bool Combine(Wide p, Supported u, Wide q, Supported w, DimensionVector& gamma, Support& support) {
    gamma.fill(0);
    support = 0;
    const Support both = u.support | w.support;
    // Factors below 2^31 in size, the usual case, keep every value below 2^63: 64 bits suffice.
    if (p >= -INT32_MAX && p <= INT32_MAX && q >= -INT32_MAX && q <= INT32_MAX) {
        const auto p64 = static_cast<std::int64_t>(p);
        const auto q64 = static_cast<std::int64_t>(q);
        for (Support rest = both; rest != 0; rest &= rest - 1) {
            const int e = std::countr_zero(rest);
            const std::int64_t value = p64 * u.v[e] + q64 * w.v[e];
            if (!FitsEntry(value)) {
                return false;
            }
            gamma[e] = static_cast<int>(value);
            support |= static_cast<Support>(value != 0) << e;
        }
        return true;
    }
    for (Support rest = both; rest != 0; rest &= rest - 1) {
        const int e = std::countr_zero(rest);
        const Wide value = p * u.v[e] + q * w.v[e];
        if (value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        gamma[e] = static_cast<int>(value);
        support |= static_cast<Support>(value != 0) << e;
    }
    return true;
}

bool FitsMultiplicity(Wide m) {
    return m >= INT32_MIN && m <= INT32_MAX;
}

// Written by Merge where it is read: the vectors and images are left uninitialised, since
// clearing 750 bytes a merge cost more than the merge's own arithmetic on small lists.
struct Merged {
    DimensionVector gamma1, gamma2;
    EulerMatrix::Image image1, image2;
    Support support1 = 0, support2 = 0;
    Wide mu1 = 0, mu2 = 0;
};

// Replaces alpha (multiplicity ma) and beta (mb), with a = -<beta, alpha> >= 1, by at most two
// vectors with the same weighted sum. Returns Done, or the failure of the decomposition.
Outcome Merge(Supported alpha, Wide ma, Supported beta, Wide mb, Wide ea, Wide eb, Wide a, int n,
              Merged& out) {
    bool fits = true;
    if (ea == 1 && eb == 1) {
        // The Kronecker quiver's first vertex stands for beta, its second for alpha.
        if (a > INT64_MAX || !FitsMultiplicity(ma) || !FitsMultiplicity(mb)) {
            return Outcome::OutOfRange;
        }
        KroneckerSummands k;
        if (!KroneckerDecomposition(static_cast<std::int64_t>(mb), static_cast<std::int64_t>(ma),
                                    static_cast<std::int64_t>(a), k)) {
            return Outcome::NoResult;
        }
        fits = Combine(k.x1, beta, k.y1, alpha, out.gamma1, out.support1) &&
               (k.m2 == 0 || Combine(k.x2, beta, k.y2, alpha, out.gamma2, out.support2));
        if (fits) {
            CombineImages(k.x1, beta, k.y1, alpha, n, out.image1);
            if (k.m2 != 0) {
                CombineImages(k.x2, beta, k.y2, alpha, n, out.image2);
            }
        }
        out.mu1 = k.m1;
        out.mu2 = k.m2;
    } else if (ea == 1 && eb <= 0 && ma - a * mb >= 0) {
        fits = Combine(1, beta, a, alpha, out.gamma1, out.support1) &&
               Combine(1, alpha, 0, alpha, out.gamma2, out.support2);
        if (fits) {
            CombineImages(1, beta, a, alpha, n, out.image1);
            out.image2 = alpha.image;
        }
        out.mu1 = mb;
        out.mu2 = ma - a * mb;
    } else if (ea <= 0 && eb == 1 && mb - a * ma > 0) {
        fits = Combine(1, beta, 0, beta, out.gamma1, out.support1) &&
               Combine(1, alpha, a, beta, out.gamma2, out.support2);
        if (fits) {
            out.image1 = beta.image;
            CombineImages(1, alpha, a, beta, n, out.image2);
        }
        out.mu1 = mb - a * ma;
        out.mu2 = ma;
    } else if (ea <= 0 && eb == 1 && mb - a * ma == 0) {
        fits = Combine(1, alpha, a, beta, out.gamma1, out.support1);
        if (fits) {
            CombineImages(1, alpha, a, beta, n, out.image1);
        }
        out.mu1 = ma;
        out.mu2 = 0;
    } else {
        fits = Combine(ma, alpha, mb, beta, out.gamma1, out.support1);
        if (fits) {
            CombineImages(ma, alpha, mb, beta, n, out.image1);
        }
        out.mu1 = 1;
        out.mu2 = 0;
    }
    if (!fits || !FitsMultiplicity(out.mu1) || !FitsMultiplicity(out.mu2)) {
        return Outcome::OutOfRange;
    }
    return Outcome::Done;
}

// The forms <v_x, v_y> between the vectors of the list, and where each vector is not 0. Finding
// the closest pair asks for up to count^2/2 forms a merge, but a merge changes at most two
// vectors: each form is computed when first asked for and kept until one of its vectors changes.
// Positions map to slots of the table, so that moving vectors around the list moves no stored
// forms.
class ListForms {
public:
    ListForms(const EulerMatrix& form, const Decomposition& d) : m_form(form), m_d(d) {
        for (int x = 0; x < kVectorSize; ++x) {
            m_slot[x] = x;
        }
        ForgetAll(d.m_vectorCount);
    }

    Wide Form(int x, int y) {
        const int sx = m_slot[x];
        const int sy = m_slot[y];
        const Support bit = Support{1} << sy;
        if ((m_known[sx] & bit) == 0) {
            m_value[sx][sy] = EulerMatrix::Dot(m_d.m_vectors[x], m_support[sx], m_image[sy]);
            m_known[sx] |= bit;
        }
        return m_value[sx][sy];
    }

    Supported At(int x) const {
        return {m_d.m_vectors[x], m_support[m_slot[x]], m_image[m_slot[x]]};
    }

    // Every vector of the list of `count` may have changed.
    void ForgetAll(int count) {
        m_known.fill(0);
        for (int x = 0; x < count; ++x) {
            m_support[m_slot[x]] = m_form.SupportOf(m_d.m_vectors[x]);
            m_form.ImageOf(m_d.m_vectors[x], m_support[m_slot[x]], m_image[m_slot[x]]);
        }
    }

    // Vector x has changed; `support` covers its entries that are not 0, `image` is its image.
    void Forget(int x, Support support, const EulerMatrix::Image& image) {
        const int sx = m_slot[x];
        m_known[sx] = 0;
        const Support keep = ~(Support{1} << sx);
        for (Support& row : m_known) {
            row &= keep;
        }
        m_support[sx] = support;
        m_image[sx] = image;
    }

    // The vectors at first..first+size-1 now stand where from[0..size-1] stood.
    void Permute(int first, int size, const std::array<int, kVectorSize>& from) {
        const auto old = m_slot;
        for (int t = 0; t < size; ++t) {
            m_slot[first + t] = old[from[t]];
        }
    }

    // Vector x has left the list of `count`; those after it move up by one, and its slot goes
    // to the end, for the zero vector.
    void Remove(int x, int count) {
        const int freed = m_slot[x];
        for (int r = x; r + 1 < count; ++r) {
            m_slot[r] = m_slot[r + 1];
        }
        m_slot[count - 1] = freed;
        Forget(count - 1, 0, EulerMatrix::Image{});
    }

private:
    const EulerMatrix& m_form;
    const Decomposition& m_d;
    std::array<int, kVectorSize> m_slot{};  // [position]: its slot
    std::array<Support, kVectorSize> m_support{};
    std::array<EulerMatrix::Image, kVectorSize> m_image;  // each vector's image under the arrows
    std::array<Support, kVectorSize> m_known{};  // [slot x]: bit y set where <x, y> is kept
    std::array<std::array<Wide, kVectorSize>, kVectorSize> m_value;  // valid where known
};

Outcome Fail(Decomposition& d, Outcome code) {
    const int vertexCount = d.m_vertexCount;
    const DimensionVector target = d.m_target;
    d.Reset(vertexCount);
    d.m_target = target;
    return code;
}

}  // namespace

Counted Quiver::GenericDecomposition(Decomposition& d) {
    return GenericDecomposition(d, EulerMatrix(*this));
}

Counted Quiver::GenericDecomposition(Decomposition& d, const EulerMatrix& form) {
    d.m_vectorCount = 0;
    const int n = m_vertexCount;
    if (!m_vertexList && n > 0 && !BuildVertexOrder(-1, -1, m_vertexList)) {
        return Outcome::NoVertexOrder;
    }
    for (const IndexNode* node = m_vertexList.get(); node; node = node->m_next.get()) {
        const int v = node->m_index;
        if (d.m_target[v] != 0) {
            DimensionVector& unit = d.m_vectors[d.m_vectorCount];
            unit.fill(0);
            unit[v] = 1;
            d.m_multiplicities[d.m_vectorCount] = d.m_target[v];
            ++d.m_vectorCount;
        }
    }

    ListForms forms(form, d);
    for (int merges = 0; d.m_vectorCount > 1; ++merges) {
        if (merges == kMaxMerges) {
            return Fail(d, Outcome::NoResult);
        }
        const int count = d.m_vectorCount;
        // The closest pair c < j with <beta_j, beta_c> < 0, the smallest c among equals.
        int c = -1, j = -1;
        for (int distance = 1; distance < count && c < 0; ++distance) {
            for (int first = 0; first + distance < count; ++first) {
                if (forms.Form(first + distance, first) < 0) {
                    c = first;
                    j = first + distance;
                    break;
                }
            }
        }
        if (c < 0) {
            break;
        }

        // Bring the pair together: the vectors between them that meet beta_j go in front.
        if (j - c > 1) {
            std::unique_ptr<IndexNode> list;
            std::unique_ptr<IndexNode>* tail = &list;
            std::array<int, kVectorSize> from{};
            int size = 0;
            int before = 0;
            for (int k = c + 1; k < j; ++k) {
                if (forms.Form(j, k) != 0) {
                    tail = AppendIndex(tail, k);
                    from[size++] = k;
                    ++before;
                }
            }
            tail = AppendIndex(tail, c);
            from[size++] = c;
            tail = AppendIndex(tail, j);
            from[size++] = j;
            for (int k = c + 1; k < j; ++k) {
                if (forms.Form(j, k) == 0) {
                    tail = AppendIndex(tail, k);
                    from[size++] = k;
                }
            }
            d.Reorder(list.get());
            // Reorder refuses a list naming an index past its vertex count, and moves only the
            // entries below that count.
            if (j < d.m_vertexCount) {
                if (d.m_vertexCount >= n) {
                    forms.Permute(c, size, from);
                } else {
                    forms.ForgetAll(count);
                }
            }
            c += before;
        }

        Merged merged;
        const Outcome failure =
            Merge(forms.At(c), d.m_multiplicities[c], forms.At(c + 1), d.m_multiplicities[c + 1],
                  forms.Form(c, c), forms.Form(c + 1, c + 1), -forms.Form(c + 1, c), n, merged);
        if (failure != Outcome::Done) {
            return Fail(d, failure);
        }
        d.m_vectors[c] = merged.gamma1;
        d.m_multiplicities[c] = static_cast<int>(merged.mu1);
        forms.Forget(c, merged.support1, merged.image1);
        if (merged.mu2 != 0) {
            d.m_vectors[c + 1] = merged.gamma2;
            d.m_multiplicities[c + 1] = static_cast<int>(merged.mu2);
            forms.Forget(c + 1, merged.support2, merged.image2);
        } else {
            for (int k = c + 1; k + 1 < count; ++k) {
                d.m_vectors[k] = d.m_vectors[k + 1];
                d.m_multiplicities[k] = d.m_multiplicities[k + 1];
            }
            for (int e = 0; e < n; ++e) {
                d.m_vectors[count - 1][e] = 0;
            }
            d.m_multiplicities[count - 1] = 0;
            --d.m_vectorCount;
            forms.Remove(c + 1, count);
        }
    }
    return d.m_vectorCount;
}
