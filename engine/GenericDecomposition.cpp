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

// gamma := p*u + q*w on entries 0..n-1; false when an entry does not fit 32 bits.
bool Combine(Wide p, const DimensionVector& u, Wide q, const DimensionVector& w, int n,
             DimensionVector& gamma) {
    gamma.fill(0);
    for (int e = 0; e < n; ++e) {
        const Wide value = p * u[e] + q * w[e];
        if (value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        gamma[e] = static_cast<int>(value);
    }
    return true;
}

bool FitsMultiplicity(Wide m) {
    return m >= INT32_MIN && m <= INT32_MAX;
}

struct Merged {
    DimensionVector gamma1{}, gamma2{};
    Wide mu1 = 0, mu2 = 0;
};

// Replaces alpha (multiplicity ma) and beta (mb), with a = -<beta, alpha> >= 1, by at most two
// vectors with the same weighted sum. Returns 0, or the failure code of the decomposition.
int Merge(const DimensionVector& alpha, Wide ma, const DimensionVector& beta, Wide mb, Wide ea,
          Wide eb, Wide a, int n, Merged& out) {
    bool fits = true;
    if (ea == 1 && eb == 1) {
        // The Kronecker quiver's first vertex stands for beta, its second for alpha.
        if (a > INT64_MAX || !FitsMultiplicity(ma) || !FitsMultiplicity(mb)) {
            return Quiver::kOutOfRange;
        }
        KroneckerSummands k;
        if (!KroneckerDecomposition(static_cast<std::int64_t>(mb), static_cast<std::int64_t>(ma),
                                    static_cast<std::int64_t>(a), k)) {
            return Quiver::kNoResult;
        }
        fits = Combine(k.x1, beta, k.y1, alpha, n, out.gamma1) &&
               (k.m2 == 0 || Combine(k.x2, beta, k.y2, alpha, n, out.gamma2));
        out.mu1 = k.m1;
        out.mu2 = k.m2;
    } else if (ea == 1 && eb <= 0 && ma - a * mb >= 0) {
        fits =
            Combine(1, beta, a, alpha, n, out.gamma1) && Combine(1, alpha, 0, alpha, n, out.gamma2);
        out.mu1 = mb;
        out.mu2 = ma - a * mb;
    } else if (ea <= 0 && eb == 1 && mb - a * ma > 0) {
        fits =
            Combine(1, beta, 0, beta, n, out.gamma1) && Combine(1, alpha, a, beta, n, out.gamma2);
        out.mu1 = mb - a * ma;
        out.mu2 = ma;
    } else if (ea <= 0 && eb == 1 && mb - a * ma == 0) {
        fits = Combine(1, alpha, a, beta, n, out.gamma1);
        out.mu1 = ma;
        out.mu2 = 0;
    } else {
        fits = Combine(ma, alpha, mb, beta, n, out.gamma1);
        out.mu1 = 1;
        out.mu2 = 0;
    }
    if (!fits || !FitsMultiplicity(out.mu1) || !FitsMultiplicity(out.mu2)) {
        return Quiver::kOutOfRange;
    }
    return 0;
}

int Fail(Decomposition& d, int code) {
    const int vertexCount = d.m_vertexCount;
    const DimensionVector target = d.m_target;
    d.Reset(vertexCount);
    d.m_target = target;
    return code;
}

}  // namespace

int Quiver::GenericDecomposition(Decomposition& d) {
    d.m_vectorCount = 0;
    const int n = m_vertexCount;
    if (!m_vertexList && n > 0 && !BuildVertexOrder(-1, -1, m_vertexList)) {
        return kNoVertexOrder;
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

    const EulerMatrix form(*this);
    for (int merges = 0; d.m_vectorCount > 1; ++merges) {
        if (merges == kMaxMerges) {
            return Fail(d, kNoResult);
        }
        const int count = d.m_vectorCount;
        // The closest pair c < j with <beta_j, beta_c> < 0, the smallest c among equals.
        int c = -1, j = -1;
        for (int distance = 1; distance < count && c < 0; ++distance) {
            for (int first = 0; first + distance < count; ++first) {
                if (form(d.m_vectors[first + distance], d.m_vectors[first]) < 0) {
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
            int before = 0;
            for (int k = c + 1; k < j; ++k) {
                if (form(d.m_vectors[j], d.m_vectors[k]) != 0) {
                    tail = AppendIndex(tail, k);
                    ++before;
                }
            }
            tail = AppendIndex(tail, c);
            tail = AppendIndex(tail, j);
            for (int k = c + 1; k < j; ++k) {
                if (form(d.m_vectors[j], d.m_vectors[k]) == 0) {
                    tail = AppendIndex(tail, k);
                }
            }
            d.Reorder(list.get());
            c += before;
        }

        const DimensionVector alpha = d.m_vectors[c];
        const DimensionVector beta = d.m_vectors[c + 1];
        Merged merged;
        const int failure =
            Merge(alpha, d.m_multiplicities[c], beta, d.m_multiplicities[c + 1], form(alpha, alpha),
                  form(beta, beta), -form(beta, alpha), n, merged);
        if (failure != 0) {
            return Fail(d, failure);
        }
        d.m_vectors[c] = merged.gamma1;
        d.m_multiplicities[c] = static_cast<int>(merged.mu1);
        if (merged.mu2 != 0) {
            d.m_vectors[c + 1] = merged.gamma2;
            d.m_multiplicities[c + 1] = static_cast<int>(merged.mu2);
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
        }
    }
    return d.m_vectorCount;
}
