#include "engine/BigPerpendicular.h"

#include "engine/Decomposition.h"
#include "engine/KroneckerDecomposition.h"
#include "engine/Quiver.h"

namespace {

// As in Quiver::GenericDecomposition: only a target the method cannot settle gets this far.
constexpr int kMaxMerges = 100000;

bool Fits32(const BigInteger& value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}

// u*p + w*q on the first n entries.
BigVector Combine(const BigInteger& p, const BigVector& u, const BigInteger& q, const BigVector& w,
                  int n) {
    BigVector out{};
    for (int e = 0; e < n; ++e) {
        out[e] = p * u[e] + q * w[e];
    }
    return out;
}

// The list being decomposed with each vector's image under the arrows, so that a form is one dot
// product.
class WorkList {
public:
    explicit WorkList(const ArrowCounts& q) : m_q(q) {}

    int Size() const { return static_cast<int>(m_vectors.size()); }
    BigInteger Form(int x, int y) const { return m_q.Dot(m_vectors[x], m_images[y]); }
    const BigVector& Vector(int x) const { return m_vectors[x]; }
    const BigInteger& Multiplicity(int x) const { return m_multiplicities[x]; }

    void Append(const BigVector& v, const BigInteger& multiplicity) {
        m_vectors.push_back(v);
        m_images.push_back(m_q.Image(v));
        m_multiplicities.push_back(multiplicity);
    }
    void Set(int x, const BigVector& v, const BigInteger& multiplicity) {
        m_vectors[x] = v;
        m_images[x] = m_q.Image(v);
        m_multiplicities[x] = multiplicity;
    }
    void Erase(int x) {
        m_vectors.erase(m_vectors.begin() + x);
        m_images.erase(m_images.begin() + x);
        m_multiplicities.erase(m_multiplicities.begin() + x);
    }
    // The vectors at first, first+1, ... now are those that stood at from[0], from[1], ...
    void Permute(int first, const std::vector<int>& from) {
        const auto vectors = m_vectors;
        const auto images = m_images;
        const auto multiplicities = m_multiplicities;
        for (std::size_t t = 0; t < from.size(); ++t) {
            m_vectors[first + t] = vectors[from[t]];
            m_images[first + t] = images[from[t]];
            m_multiplicities[first + t] = multiplicities[from[t]];
        }
    }
    void MoveTo(BigList& out) {
        out.vectors = std::move(m_vectors);
        out.multiplicities = std::move(m_multiplicities);
    }

private:
    const ArrowCounts& m_q;
    std::vector<BigVector> m_vectors;
    std::vector<BigVector> m_images;
    std::vector<BigInteger> m_multiplicities;
};

struct Merged {
    BigVector gamma1{}, gamma2{};
    BigInteger mu1, mu2;
};

// Replaces alpha (multiplicity ma) and beta (mb), with a = -<beta, alpha> >= 1, by at most two
// vectors with the same weighted sum, case for case as the 32-bit merge does.
bool Merge(const BigVector& alpha, const BigInteger& ma, const BigVector& beta,
           const BigInteger& mb, const BigInteger& ea, const BigInteger& eb, const BigInteger& a,
           int n, Merged& out) {
    if (ea == 1 && eb == 1) {
        BigKroneckerSummands k;
        if (!KroneckerDecomposition(mb, ma, a, k)) {
            return false;
        }
        out.gamma1 = Combine(k.x1, beta, k.y1, alpha, n);
        if (k.m2 != 0) {
            out.gamma2 = Combine(k.x2, beta, k.y2, alpha, n);
        }
        out.mu1 = k.m1;
        out.mu2 = k.m2;
    } else if (ea == 1 && eb <= 0 && ma - a * mb >= 0) {
        out.gamma1 = Combine(1, beta, a, alpha, n);
        out.gamma2 = alpha;
        out.mu1 = mb;
        out.mu2 = ma - a * mb;
    } else if (ea <= 0 && eb == 1 && mb - a * ma > 0) {
        out.gamma1 = beta;
        out.gamma2 = Combine(1, alpha, a, beta, n);
        out.mu1 = mb - a * ma;
        out.mu2 = ma;
    } else if (ea <= 0 && eb == 1 && mb - a * ma == 0) {
        out.gamma1 = Combine(1, alpha, a, beta, n);
        out.mu1 = ma;
        out.mu2 = 0;
    } else {
        out.gamma1 = Combine(ma, alpha, mb, beta, n);
        out.mu1 = 1;
        out.mu2 = 0;
    }
    return true;
}

// Path counts from each vertex (from) or to each vertex, by the vertex order: rows[i][j] is the
// number of paths i->j (from) or j->i.
std::vector<BigVector> AllPaths(const ArrowCounts& q, bool from) {
    const int n = q.m_n;
    std::vector<BigVector> rows(n);
    for (int v = 0; v < n; ++v) {
        BigVector& paths = rows[v];
        paths[v] = 1;
        if (from) {
            // Tails stand after their heads: walk the order backwards, passing each final count on.
            for (int k = n - 1; k >= 0; --k) {
                const int i = q.m_order[k];
                if (paths[i] == 0) {
                    continue;
                }
                for (int j = 0; j < n; ++j) {
                    if (q.m_count[i][j] != 0) {
                        paths[j] += q.m_count[i][j] * paths[i];
                    }
                }
            }
        } else {
            for (int k = 0; k < n; ++k) {
                const int i = q.m_order[k];
                for (int j = 0; j < n; ++j) {
                    if (q.m_count[i][j] != 0 && paths[j] != 0) {
                        paths[i] += q.m_count[i][j] * paths[j];
                    }
                }
            }
        }
    }
    return rows;
}

bool SameOnVertices(const BigVector& a, const BigVector& b, int n) {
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
int SettleSimpleObjects(const ArrowCounts& q, bool right, std::vector<BigVector>& rows) {
    const int m = static_cast<int>(rows.size());
    const int n = q.m_n;
    std::vector<BigVector> images;
    for (const BigVector& row : rows) {
        images.push_back(q.Image(row));
    }
    std::vector<std::vector<BigInteger>> f(m, std::vector<BigInteger>(m));
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            f[k][j] = right ? q.Dot(rows[j], images[k]) : q.Dot(rows[k], images[j]);
        }
    }
    std::vector<bool> settled(m, false);
    int pending = m;
    while (pending > 0) {
        bool progress = false;
        for (int k = 0; k < m; ++k) {
            bool ready = !settled[k];
            for (int j = 0; j < m && ready; ++j) {
                ready = j == k || settled[j] || f[k][j] == 0;
            }
            if (!ready) {
                continue;
            }
            for (int j = 0; j < m; ++j) {
                if (j != k && settled[j] && f[k][j] != 0) {
                    for (int e = 0; e < n; ++e) {
                        rows[k][e] -= f[k][j] * rows[j][e];
                    }
                }
            }
            settled[k] = true;
            --pending;
            progress = true;
        }
        if (!progress) {
            return Quiver::kNoResult;
        }
    }
    return m;
}

// The quiver of the category found so far: vertex i stands for B_i, with -<B_i, B_j> arrows from i
// to j where that is positive and no arrows j->i were taken already.
ArrowCounts DerivedQuiver(const ArrowCounts& q, const std::vector<BigVector>& basis) {
    ArrowCounts w;
    const int size = static_cast<int>(basis.size());
    w.m_n = size;
    std::vector<BigVector> images;
    for (const BigVector& b : basis) {
        images.push_back(q.Image(b));
    }
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            if (i == j || w.m_count[j][i] != 0) {
                continue;
            }
            const BigInteger value = q.Dot(basis[i], images[j]);
            if (value < 0) {
                w.m_count[i][j] = -value;
            }
        }
    }
    w.OrderSinksFirst();
    return w;
}

}  // namespace

int BigGenericDecomposition(const ArrowCounts& q, const BigVector& target, BigList& out) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Quiver::kNoVertexOrder;
    }
    WorkList list(q);
    for (const int v : q.m_order) {
        if (target[v] != 0) {
            BigVector unit{};
            unit[v] = 1;
            list.Append(unit, target[v]);
        }
    }
    for (int merges = 0; list.Size() > 1; ++merges) {
        if (merges == kMaxMerges) {
            return Quiver::kNoResult;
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
            std::vector<int> from;
            for (int k = c + 1; k < j; ++k) {
                if (list.Form(j, k) != 0) {
                    from.push_back(k);
                }
            }
            const int before = static_cast<int>(from.size());
            from.push_back(c);
            from.push_back(j);
            for (int k = c + 1; k < j; ++k) {
                if (list.Form(j, k) == 0) {
                    from.push_back(k);
                }
            }
            list.Permute(c, from);
            c += before;
        }
        Merged merged;
        if (!Merge(list.Vector(c), list.Multiplicity(c), list.Vector(c + 1),
                   list.Multiplicity(c + 1), list.Form(c, c), list.Form(c + 1, c + 1),
                   -list.Form(c + 1, c), n, merged)) {
            return Quiver::kNoResult;
        }
        list.Set(c, merged.gamma1, merged.mu1);
        if (merged.mu2 != 0) {
            list.Set(c + 1, merged.gamma2, merged.mu2);
        } else {
            list.Erase(c + 1);
        }
    }
    const int size = list.Size();
    list.MoveTo(out);
    return size;
}

int BigPerpendicularOfVector(const ArrowCounts& q, bool right, const BigVector& d,
                             std::vector<BigVector>& out) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Quiver::kNoVertexOrder;
    }
    const std::vector<BigVector> ends = AllPaths(q, right);
    for (int i = 0; i < n; ++i) {
        if (SameOnVertices(ends[i], d, n)) {
            out.clear();
            for (int k = 0; k < n; ++k) {
                if (k != i) {
                    BigVector unit{};
                    unit[k] = 1;
                    out.push_back(unit);
                }
            }
            return n - 1;
        }
    }
    const BigVector dImage = q.Image(d);
    std::vector<BigVector> collected;
    for (int i = 0; i < n; ++i) {
        const BigInteger c = right ? q.Dot(d, q.Image(ends[i])) : q.Dot(ends[i], dImage);
        BigVector t{};
        for (int e = 0; e < n; ++e) {
            t[e] = ends[i][e] - c * d[e];
        }
        BigList summands;
        const int count = BigGenericDecomposition(q, t, summands);
        if (count < 0) {
            return count;
        }
        for (int s = 0; s < count; ++s) {
            bool known = false;
            for (std::size_t l = 0; l < collected.size() && !known; ++l) {
                known = SameOnVertices(collected[l], summands.vectors[s], n);
            }
            if (known) {
                continue;
            }
            if (collected.size() == kVectorSize) {
                return Quiver::kNoResult;
            }
            collected.push_back(summands.vectors[s]);
        }
    }
    const int settled = SettleSimpleObjects(q, right, collected);
    if (settled < 0) {
        return settled;
    }
    out = std::move(collected);
    return settled;
}

int BigPerpendicularCategory(Quiver& quiver, bool right, const Decomposition& summands,
                             Decomposition& result) {
    const ArrowCounts q = ArrowCounts::Of(quiver);
    const int n = q.m_n;
    const int r = summands.m_vectorCount;
    if (r < 0 || r > kVectorSize) {
        return Quiver::kNoResult;
    }
    std::vector<BigVector> basis;  // the simple objects so far, in the quiver's coordinates
    if (r == 0) {
        for (int i = 0; i < n; ++i) {
            BigVector unit{};
            unit[i] = 1;
            basis.push_back(unit);
        }
    }
    for (int e = 0; e < r; ++e) {
        const DimensionVector& summand = summands.m_vectors[right ? e : r - 1 - e];
        BigVector target{};
        if (e == 0) {
            for (int v = 0; v < kVectorSize; ++v) {
                target[v] = summand[v];
            }
        } else {
            // The summand's coordinates in the simple objects so far, by the same search as the
            // 32-bit calculation; those objects are results, so they fit 32 bits when the
            // result does.
            Decomposition small;
            small.Reset(kVectorSize);
            for (const BigVector& b : basis) {
                for (int v = 0; v < kVectorSize; ++v) {
                    if (!Fits32(b[v])) {
                        return Quiver::kOutOfRange;
                    }
                    small.m_vectors[small.m_vectorCount][v] = static_cast<int>(b[v].get_si());
                }
                ++small.m_vectorCount;
            }
            DimensionVector rest = summand;
            if (small.SearchCombination(rest) == SearchOutcome::GaveUp) {
                return Quiver::kNoResult;
            }
            for (int v = 0; v < kVectorSize; ++v) {
                target[v] = small.m_multiplicities[v];
            }
        }
        const ArrowCounts derived = e > 0 ? DerivedQuiver(q, basis) : ArrowCounts{};
        const ArrowCounts& w = e > 0 ? derived : q;
        std::vector<BigVector> found;
        const int count = BigPerpendicularOfVector(w, right, target, found);
        if (count < 0) {
            return count == Quiver::kOutOfRange ? Quiver::kOutOfRange : Quiver::kNoResult;
        }
        if (count > n) {
            return Quiver::kNoResult;
        }
        if (e > 0) {
            for (BigVector& object : found) {
                BigVector converted{};
                for (int t = 0; t < w.m_n; ++t) {
                    if (object[t] != 0) {
                        for (int v = 0; v < n; ++v) {
                            converted[v] += object[t] * basis[t][v];
                        }
                    }
                }
                object = converted;
            }
        }
        basis = std::move(found);
    }

    const int m = static_cast<int>(basis.size());
    if (result.m_vectorCount < 0 || result.m_vectorCount + m > kVectorSize) {
        return Quiver::kNoResult;
    }
    // Sinks first: each time the lowest unplaced index whose form with every other unplaced
    // object is 0, else the lowest unplaced index.
    std::vector<BigVector> images;
    for (const BigVector& b : basis) {
        images.push_back(q.Image(b));
    }
    std::vector<bool> placed(m, false);
    std::vector<int> order;
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            bool free = !placed[k];
            for (int j = 0; j < m && free; ++j) {
                free = j == k || placed[j] || q.Dot(basis[k], images[j]) == 0;
            }
            next = free ? k : -1;
        }
        for (int k = 0; k < m && next < 0; ++k) {
            next = placed[k] ? -1 : k;
        }
        placed[next] = true;
        order.push_back(next);
    }
    for (const int k : order) {
        for (int v = 0; v < kVectorSize; ++v) {
            if (!Fits32(basis[k][v])) {
                return Quiver::kOutOfRange;
            }
        }
    }
    for (const int k : order) {
        DimensionVector& slot = result.m_vectors[result.m_vectorCount++];
        for (int v = 0; v < kVectorSize; ++v) {
            slot[v] = static_cast<int>(basis[k][v].get_si());
        }
    }
    return m;
}
