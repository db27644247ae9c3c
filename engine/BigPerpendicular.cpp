#include "engine/BigPerpendicular.h"

#include <array>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/BigInteger.h"
#include "engine/CheckedWide.h"
#include "engine/Decomposition.h"
#include "engine/ExactInteger.h"
#include "engine/ExactSolve.h"
#include "engine/ExactVector.h"
#include "engine/KroneckerDecomposition.h"
#include "engine/Quiver.h"

namespace {

// As in Quiver::GenericDecomposition: only a target the method cannot settle gets this far.
constexpr int kMaxMerges = 100000;

bool Fits32(const ExactInteger& value) {
    return value.IsSmall() && value.Small() >= INT32_MIN && value.Small() <= INT32_MAX;
}
int ToInt(const ExactInteger& value) {
    return static_cast<int>(value.Small());
}

// The Kronecker decomposition in the calculation's integers; false when it fails, with
// `overflow` set when it failed only for the size of its numbers.
template <class Int>
struct Kronecker {
    Int x1, y1, m1, x2, y2, m2;
};
bool Decompose(const CheckedWide& x, const CheckedWide& y, const CheckedWide& a,
               Kronecker<CheckedWide>& out, bool& overflow);

// Small inputs take the 128-bit decomposition, others GMP's.
bool Decompose(const ExactInteger& x, const ExactInteger& y, const ExactInteger& a,
               Kronecker<ExactInteger>& out, bool& overflow) {
    overflow = false;
    if (x.IsSmall() && y.IsSmall() && a.IsSmall()) {
        Kronecker<CheckedWide> small;
        bool tooLarge = false;
        const bool decomposed = Decompose(CheckedWide::Of(x.Small()), CheckedWide::Of(y.Small()),
                                          CheckedWide::Of(a.Small()), small, tooLarge);
        if (!tooLarge) {
            if (decomposed) {
                out = {small.x1.Value(), small.y1.Value(), small.m1.Value(),
                       small.x2.Value(), small.y2.Value(), small.m2.Value()};
            }
            return decomposed;
        }
    }
    BigKroneckerSummands k;
    if (!KroneckerDecomposition(x.Big(), y.Big(), a.Big(), k)) {
        return false;
    }
    out = {ExactInteger(k.x1), ExactInteger(k.y1), ExactInteger(k.m1),
           ExactInteger(k.x2), ExactInteger(k.y2), ExactInteger(k.m2)};
    return true;
}

bool Decompose(const CheckedWide& x, const CheckedWide& y, const CheckedWide& a,
               Kronecker<CheckedWide>& out, bool& overflow) {
    // The walk's largest product is a * bound^2 with bound = a*(x+y)+1: 128 bits hold it when
    // a^3 * (x+y+1)^2 stays below 2^125. Larger inputs go to BigInteger.
    overflow = x.Overflowed() || y.Overflowed() || a.Overflowed() || x.Value() > INT64_MAX / 4 ||
               y.Value() > INT64_MAX / 4 || a.Value() > INT64_MAX;
    if (!overflow && x >= 0 && y >= 0 && a >= 0) {  // negative inputs are refused below
        const CheckedWide sum = x + y + 1;
        const CheckedWide size = a * a * a * sum * sum;
        overflow = size.Overflowed() || size.Value() >= static_cast<__int128>(1) << 125;
    }
    KroneckerSummands k;
    if (overflow || !KroneckerDecomposition(static_cast<std::int64_t>(x.Value()),
                                            static_cast<std::int64_t>(y.Value()),
                                            static_cast<std::int64_t>(a.Value()), k)) {
        return false;
    }
    out = {k.x1, k.y1, k.m1, k.x2, k.y2, k.m2};
    return true;
}

// u*p + w*q on the first n entries.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Vector Combine(const Int& p, const Vector& u, const Int& q, const Vector& w, int n) {
    Vector out{};
    for (int e = 0; e < n; ++e) {
        out[e] = p * u[e];
        out[e].AddProduct(q, w[e]);
    }
    return out;
}

// The list being decomposed with each vector's image under the arrows, so that a form is one dot
// product.
template <class Int>
class WorkList {
public:
    using BigVector = std::array<Int, kVectorSize>;

    // A list on n vertices never holds more than n vectors (it starts with one per vertex of the
    // target's support, and a merge replaces two by at most two), so its tables are n by n: a
    // table of every possible slot cost a 30 KB clear per decomposition.
    explicit WorkList(const ArrowCounts<Int>& q)
        : m_q(q), m_capacity(q.m_n), m_known(m_capacity * m_capacity), m_form(m_known.size()) {
        for (int x = 0; x < m_capacity; ++x) {
            m_slot[x] = x;
        }
        // Room for the whole list at once: each regrowth copied every vector and image.
        m_vectors.reserve(m_capacity);
        m_images.reserve(m_capacity);
        m_multiplicities.reserve(m_capacity);
    }

    int Size() const { return static_cast<int>(m_vectors.size()); }
    // A form, computed when first asked for and kept until one of its vectors changes or moves.
    const Int& Form(int x, int y) {
        const int sx = m_slot[x];
        const int sy = m_slot[y];
        const std::size_t at = static_cast<std::size_t>(sx * m_capacity + sy);
        if (!m_known[at]) {
            m_form[at] = m_q.Dot(m_vectors[x], m_images[y]);
            m_known[at] = true;
        }
        return m_form[at];
    }
    const BigVector& Vector(int x) const { return m_vectors[x]; }
    const Int& Multiplicity(int x) const { return m_multiplicities[x]; }

    void Append(const BigVector& v, const Int& multiplicity) {
        m_vectors.push_back(v);
        m_images.push_back(m_q.Image(v));
        m_multiplicities.push_back(multiplicity);
        Forget(Size() - 1);
    }
    void Set(int x, const BigVector& v, const Int& multiplicity) {
        m_vectors[x] = v;
        m_q.ImageInto(v, m_images[x]);
        m_multiplicities[x] = multiplicity;
        Forget(x);
    }
    void Erase(int x) {
        const int size = Size();
        m_vectors.erase(m_vectors.begin() + x);
        m_images.erase(m_images.begin() + x);
        m_multiplicities.erase(m_multiplicities.begin() + x);
        std::vector<int> from;
        for (int p = 0; p < size; ++p) {
            if (p != x) {
                from.push_back(p);
            }
        }
        MoveForms(from);
    }
    // The vectors at first, first+1, ... now are those that stood at from[0], from[1], ...
    void Permute(int first, const std::vector<int>& from) {
        // The block first..first+size-1 is a permutation of itself: move it out and back.
        const int size = static_cast<int>(from.size());
        std::vector<BigVector> vectors(size), images(size);
        std::vector<Int> multiplicities(size);
        for (int t = 0; t < size; ++t) {
            vectors[t] = std::move(m_vectors[first + t]);
            images[t] = std::move(m_images[first + t]);
            multiplicities[t] = std::move(m_multiplicities[first + t]);
        }
        for (int t = 0; t < size; ++t) {
            m_vectors[first + t] = std::move(vectors[from[t] - first]);
            m_images[first + t] = std::move(images[from[t] - first]);
            m_multiplicities[first + t] = std::move(multiplicities[from[t] - first]);
        }
        std::vector<int> all;
        for (int p = 0; p < Size(); ++p) {
            all.push_back(p >= first && p < first + size ? from[p - first] : p);
        }
        MoveForms(all);
    }
    std::vector<BigVector> TakeVectors() { return std::move(m_vectors); }

private:
    void Forget(int x) {
        const int sx = m_slot[x];
        for (int p = 0; p < m_capacity; ++p) {
            m_known[static_cast<std::size_t>(sx * m_capacity + p)] = false;
            m_known[static_cast<std::size_t>(p * m_capacity + sx)] = false;
        }
    }
    // Position p now holds the vector that stood at from[p]: its slot, with its forms, moves
    // along; the slots of positions left out go behind, forgotten.
    void MoveForms(const std::vector<int>& from) {
        const auto old = m_slot;
        std::array<bool, kVectorSize> taken{};
        const int size = static_cast<int>(from.size());
        for (int p = 0; p < size; ++p) {
            m_slot[p] = old[from[p]];
            taken[m_slot[p]] = true;
        }
        int p = size;
        for (int slot = 0; slot < m_capacity; ++slot) {
            if (!taken[slot]) {
                m_slot[p] = slot;
                Forget(p++);
            }
        }
    }

    const ArrowCounts<Int>& m_q;
    std::vector<BigVector> m_vectors;
    std::vector<BigVector> m_images;
    std::vector<Int> m_multiplicities;
    const int m_capacity;
    std::array<int, kVectorSize> m_slot{};  // [position]: where its forms are kept
    std::vector<char> m_known;              // [slot x * capacity + slot y]
    std::vector<Int> m_form;                // valid where known
};

template <class Int>
struct Merged {
    std::array<Int, kVectorSize> gamma1{}, gamma2{};
    Int mu1, mu2;
};

// Replaces alpha (multiplicity ma) and beta (mb), with a = -<beta, alpha> >= 1, by at most two
// vectors with the same weighted sum, case for case as the 32-bit merge does.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Outcome Merge(const Vector& alpha, const Int& ma, const Vector& beta, const Int& mb, const Int& ea,
              const Int& eb, const Int& a, int n, Merged<Int>& out) {
    if (ea == 1 && eb == 1) {
        Kronecker<Int> k;
        bool overflow = false;
        if (!Decompose(mb, ma, a, k, overflow)) {
            return Outcome::NoResult;
        }
        out.gamma1 = Combine<Int>(k.x1, beta, k.y1, alpha, n);
        if (k.m2 != 0) {
            out.gamma2 = Combine<Int>(k.x2, beta, k.y2, alpha, n);
        }
        out.mu1 = k.m1;
        out.mu2 = k.m2;
    } else if (ea == 1 && eb <= 0 && ma - a * mb >= 0) {
        out.gamma1 = Combine<Int>(1, beta, a, alpha, n);
        out.gamma2 = alpha;
        out.mu1 = mb;
        out.mu2 = ma - a * mb;
    } else if (ea <= 0 && eb == 1 && mb - a * ma > 0) {
        out.gamma1 = beta;
        out.gamma2 = Combine<Int>(1, alpha, a, beta, n);
        out.mu1 = mb - a * ma;
        out.mu2 = ma;
    } else if (ea <= 0 && eb == 1 && mb - a * ma == 0) {
        out.gamma1 = Combine<Int>(1, alpha, a, beta, n);
        out.mu1 = ma;
        out.mu2 = 0;
    } else {
        out.gamma1 = Combine<Int>(ma, alpha, mb, beta, n);
        out.mu1 = 1;
        out.mu2 = 0;
    }
    return Outcome::Done;
}

// Path counts from each vertex (from) or to each vertex, by the vertex order: rows[i][j] is the
// number of paths i->j (from) or j->i.
template <class Int, class Vector = std::array<Int, kVectorSize>>
std::vector<Vector> AllPaths(const ArrowCounts<Int>& q, bool from) {
    const int n = q.m_n;
    std::vector<Vector> rows(n);
    for (int v = 0; v < n; ++v) {
        Vector& paths = rows[v];
        paths[v] = 1;
        if (from) {
            // Tails stand after their heads: walk the order backwards, passing each final count on.
            for (int k = n - 1; k >= 0; --k) {
                const int i = q.m_order[k];
                if (paths[i] == 0) {
                    continue;
                }
                for (int h = 0; h < q.m_headCount[i]; ++h) {
                    const int j = q.m_heads[i][h];
                    paths[j].AddProduct(q.m_count[i][j], paths[i]);
                }
            }
        } else {
            for (int k = 0; k < n; ++k) {
                const int i = q.m_order[k];
                for (int h = 0; h < q.m_headCount[i]; ++h) {
                    const int j = q.m_heads[i][h];
                    if (paths[j] != 0) {
                        paths[i].AddProduct(q.m_count[i][j], paths[j]);
                    }
                }
            }
        }
    }
    return rows;
}

// Where a vector is not 0: forms of one vector with many images sum over these entries only,
// which is most of the saving on the sparse vectors of separate components.
struct Entries {
    std::array<int, kVectorSize> at{};
    int count = 0;
};
template <class Vector>
Entries NonZero(const Vector& v, int n) {
    Entries entries;
    for (int e = 0; e < n; ++e) {
        if (v[e] != 0) {
            entries.at[entries.count++] = e;
        }
    }
    return entries;
}
// <a, b> from b's image, summed over a's entries that are not 0 (as ArrowCounts::Dot does).
template <class Int, class Vector>
Int DotOver(const Entries& entries, const Vector& a, const Vector& image) {
    Int sum = 0;
    for (int k = 0; k < entries.count; ++k) {
        const int e = entries.at[k];
        sum.AddProduct(a[e], image[e]);
    }
    return sum;
}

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
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted SettleSimpleObjects(const ArrowCounts<Int>& q, bool right, std::vector<Vector>& rows) {
    const int m = static_cast<int>(rows.size());
    const int n = q.m_n;
    std::vector<Vector> images;
    for (const Vector& row : rows) {
        images.push_back(q.Image(row));
    }
    std::vector<Entries> entries;
    for (const Vector& row : rows) {
        entries.push_back(NonZero(row, n));
    }
    std::vector<std::vector<Int>> f(m, std::vector<Int>(m));
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            f[k][j] = right ? DotOver<Int>(entries[j], rows[j], images[k])
                            : DotOver<Int>(entries[k], rows[k], images[j]);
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
                        rows[k][e].SubtractProduct(f[k][j], rows[j][e]);
                    }
                }
            }
            settled[k] = true;
            --pending;
            progress = true;
        }
        if (!progress) {
            return Outcome::NoResult;
        }
    }
    return m;
}

// The quiver of the category found so far: vertex i stands for B_i, with -<B_i, B_j> arrows from i
// to j where that is positive and no arrows j->i were taken already.
template <class Int, class Vector = std::array<Int, kVectorSize>>
void DerivedQuiver(const ArrowCounts<Int>& q, const std::vector<Vector>& basis,
                   ArrowCounts<Int>& w) {
    const int size = static_cast<int>(basis.size());
    w.m_n = size;
    std::vector<Vector> images;
    for (const Vector& b : basis) {
        images.push_back(q.Image(b));
    }
    for (int i = 0; i < size; ++i) {
        const Entries entries = NonZero(basis[i], q.m_n);
        for (int j = 0; j < size; ++j) {
            if (i == j || w.m_count[j][i] != 0) {
                continue;
            }
            const Int value = DotOver<Int>(entries, basis[i], images[j]);
            if (value < 0) {
                w.m_count[i][j] = -value;
            }
        }
    }
    w.FindHeads();
    w.OrderSinksFirst();
}

// The generic decomposition of `target` on q in q's vertex order: the number of vectors.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted GenericDecomposition(const ArrowCounts<Int>& q, const Vector& target,
                             std::vector<Vector>& out) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Outcome::NoVertexOrder;
    }
    WorkList<Int> list(q);
    for (const int v : q.m_order) {
        if (target[v] != 0) {
            Vector unit{};
            unit[v] = 1;
            list.Append(unit, target[v]);
        }
    }
    for (int merges = 0; list.Size() > 1; ++merges) {
        if (merges == kMaxMerges) {
            return Outcome::NoResult;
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
        const Int ea = list.Form(c, c);
        const Int eb = list.Form(c + 1, c + 1);
        const Int a = -list.Form(c + 1, c);
        Merged<Int> merged;
        const Outcome failure = Merge<Int>(list.Vector(c), list.Multiplicity(c), list.Vector(c + 1),
                                           list.Multiplicity(c + 1), ea, eb, a, n, merged);
        if (failure != Outcome::Done) {
            return failure;
        }
        list.Set(c, merged.gamma1, merged.mu1);
        if (merged.mu2 != 0) {
            list.Set(c + 1, merged.gamma2, merged.mu2);
        } else {
            list.Erase(c + 1);
        }
    }
    const int size = list.Size();
    out = list.TakeVectors();
    return size;
}

// The simple objects of the right or left perpendicular category of d on q, in q's coordinates.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted PerpendicularOfVector(const ArrowCounts<Int>& q, bool right, const Vector& d,
                              std::vector<Vector>& out) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Outcome::NoVertexOrder;
    }
    const std::vector<Vector> ends = AllPaths<Int>(q, right);
    for (int i = 0; i < n; ++i) {
        if (SameOnVertices(ends[i], d, n)) {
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
    const Vector dImage = q.Image(d);
    std::vector<Vector> collected;
    // Written on entries 0..n-1 for each i; the rest stay 0.
    Vector endImage{};
    Vector t{};
    std::vector<Vector> summands;
    for (int i = 0; i < n; ++i) {
        Int c;
        if (right) {
            q.ImageInto(ends[i], endImage);
            c = q.Dot(d, endImage);
        } else {
            c = q.Dot(ends[i], dImage);
        }
        for (int e = 0; e < n; ++e) {
            t[e] = ends[i][e];
            t[e].SubtractProduct(c, d[e]);
        }
        const Counted decomposed = GenericDecomposition<Int>(q, t, summands);
        if (!decomposed.Done()) {
            return decomposed;
        }
        const int count = decomposed.count;
        for (int s = 0; s < count; ++s) {
            bool known = false;
            for (std::size_t l = 0; l < collected.size() && !known; ++l) {
                known = SameOnVertices(collected[l], summands[s], n);
            }
            if (known) {
                continue;
            }
            if (collected.size() == kVectorSize) {
                return Outcome::NoResult;
            }
            collected.push_back(summands[s]);
        }
    }
    const Counted settled = SettleSimpleObjects<Int>(q, right, collected);
    if (!settled.Done()) {
        return settled;
    }
    out = std::move(collected);
    return settled;
}

// The summand's coordinates in the simple objects so far (the target of the next step), by the
// same search as the 32-bit calculation where those objects fit 32 bits. Simple objects of a
// category are linearly independent, and on independent vectors that search only solves the
// system exactly: so do larger objects, exactly in any size. A summand that is no non-negative
// whole combination counts as the zero vector, as there.
Outcome SummandCoordinates(const std::vector<ExactVector>& basis, const DimensionVector& summand,
                           ExactVector& target) {
    bool fits = true;
    for (const ExactVector& b : basis) {
        for (int v = 0; v < kVectorSize && fits; ++v) {
            fits = Fits32(b[v]);
        }
    }
    if (!fits) {
        const ExactSolution solved = SolveExactly(basis, kVectorSize, ExactOf(summand), target);
        if (solved == ExactSolution::Dependent) {
            return Outcome::OutOfRange;  // the search would be needed, on numbers it cannot hold
        }
        if (solved != ExactSolution::Whole) {
            target = ExactVector{};
        }
        return Outcome::Done;
    }
    Decomposition small;
    small.Reset(kVectorSize);
    for (const ExactVector& b : basis) {
        for (int v = 0; v < kVectorSize; ++v) {
            small.m_vectors[small.m_vectorCount][v] = ToInt(b[v]);
        }
        ++small.m_vectorCount;
    }
    DimensionVector rest = summand;
    if (small.SearchCombination(rest) == SearchOutcome::GaveUp) {
        return Outcome::NoResult;
    }
    for (int v = 0; v < kVectorSize; ++v) {
        target[v] = small.m_multiplicities[v];
    }
    return Outcome::Done;
}

// The simple objects in the order of the result, sinks first (see Quiver::PerpendicularCategory),
// for both results: the exact vectors as they are, or converted to 32 bits.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted PerpendicularCategory(Quiver& quiver, bool right, const Decomposition& summands,
                              std::vector<Vector>& objects) {
    const ArrowCounts<Int> q = ArrowCounts<Int>::Of(quiver);
    const int n = q.m_n;
    const int r = summands.m_vectorCount;
    if (r < 0 || r > kVectorSize) {
        return Outcome::NoResult;
    }
    std::vector<Vector> basis;  // the simple objects so far, in the quiver's coordinates
    if (r == 0) {
        for (int i = 0; i < n; ++i) {
            Vector unit{};
            unit[i] = 1;
            basis.push_back(unit);
        }
    }
    for (int e = 0; e < r; ++e) {
        const DimensionVector& summand = summands.m_vectors[right ? e : r - 1 - e];
        Vector target{};
        if (e == 0) {
            for (int v = 0; v < kVectorSize; ++v) {
                target[v] = summand[v];
            }
        } else {
            const Outcome found = SummandCoordinates(basis, summand, target);
            if (found != Outcome::Done) {
                return found;
            }
        }
        ArrowCounts<Int> derived;
        if (e > 0) {
            DerivedQuiver<Int>(q, basis, derived);
        }
        const ArrowCounts<Int>& w = e > 0 ? derived : q;
        std::vector<Vector> found;
        const Counted perpendicular = PerpendicularOfVector<Int>(w, right, target, found);
        if (!perpendicular.Done()) {
            return perpendicular.outcome == Outcome::OutOfRange ? Outcome::OutOfRange
                                                                : Outcome::NoResult;
        }
        const int count = perpendicular.count;
        if (count > n) {
            return Outcome::NoResult;
        }
        if (e > 0) {
            for (Vector& object : found) {
                Vector converted{};
                for (int t = 0; t < w.m_n; ++t) {
                    if (object[t] != 0) {
                        for (int v = 0; v < n; ++v) {
                            converted[v].AddProduct(object[t], basis[t][v]);
                        }
                    }
                }
                object = converted;
            }
        }
        basis = std::move(found);
    }

    const int m = static_cast<int>(basis.size());
    // Sinks first: each time the lowest unplaced index whose form with every other unplaced
    // object is 0, else the lowest unplaced index.
    std::vector<Vector> images;
    for (const Vector& b : basis) {
        images.push_back(q.Image(b));
    }
    std::vector<Entries> entries;
    for (const Vector& b : basis) {
        entries.push_back(NonZero(b, n));
    }
    std::vector<bool> placed(m, false);
    std::vector<int> order;
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            bool free = !placed[k];
            for (int j = 0; j < m && free; ++j) {
                free = j == k || placed[j] || DotOver<Int>(entries[k], basis[k], images[j]) == 0;
            }
            next = free ? k : -1;
        }
        for (int k = 0; k < m && next < 0; ++k) {
            next = placed[k] ? -1 : k;
        }
        placed[next] = true;
        order.push_back(next);
    }
    objects.clear();
    for (const int k : order) {
        objects.push_back(std::move(basis[k]));
    }
    return m;
}

}  // namespace

Counted BigPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                                 Decomposition& result) {
    std::vector<ExactVector> objects;
    const Counted found = PerpendicularCategory<ExactInteger>(q, right, summands, objects);
    if (!found.Done()) {
        return found;
    }
    if (result.m_vectorCount < 0 || result.m_vectorCount + found.count > kVectorSize) {
        return Outcome::NoResult;
    }
    for (const ExactVector& object : objects) {
        for (const ExactInteger& entry : object) {
            if (!Fits32(entry)) {
                return Outcome::OutOfRange;
            }
        }
    }
    for (const ExactVector& object : objects) {
        DimensionVector& slot = result.m_vectors[result.m_vectorCount++];
        for (int v = 0; v < kVectorSize; ++v) {
            slot[v] = ToInt(object[v]);
        }
    }
    return found;
}

Counted BigPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                                 std::vector<ExactVector>& objects) {
    return PerpendicularCategory<ExactInteger>(q, right, summands, objects);
}
