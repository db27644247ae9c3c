#include "engine/BigPerpendicular.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/BigInteger.h"
#include "engine/Checked64.h"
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
bool Fits32(Checked64 value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}
int ToInt(Checked64 value) {
    return static_cast<int>(value.Value());
}

// Vectors of either pass as exact ones, and exact values back in a pass's integers (a value
// beyond 64 bits raises the first pass's mark).
using ::ExactOf;  // of 32-bit vectors
ExactVector ExactOf(const std::array<Checked64, kVectorSize>& v) {
    ExactVector exact;
    for (int e = 0; e < kVectorSize; ++e) {
        exact[e] = v[e].Value();
    }
    return exact;
}
const ExactVector& ExactOf(const ExactVector& v) {
    return v;
}
template <class Int>
Int FromExact(const ExactInteger& value) {
    if constexpr (std::is_same_v<Int, Checked64>) {
        const std::optional<std::int64_t> word = value.ToInt64();
        if (!word) {
            Checked64::Raise();
        }
        return word.value_or(0);
    } else {
        return value;
    }
}

// True once a first pass on 64-bit integers has left them: its results mean nothing, and the
// caller runs again on exact integers.
template <class Int>
bool LeftMachineRange() {
    if constexpr (std::is_same_v<Int, Checked64>) {
        return Checked64::Overflowed();
    } else {
        return false;
    }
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

// The first pass's decomposition: the 128-bit one, whose results must fit 64 bits.
bool Decompose(Checked64 x, Checked64 y, Checked64 a, Kronecker<Checked64>& out, bool& overflow) {
    // The usual inputs need no bounds check: with a < 2^20 and x, y < 2^31 the walk's largest
    // product a^3 * (x+y+1)^2 stays below 2^125, and its summands, at most a*(x+y)+1, fit 64 bits.
    if (x >= 0 && y >= 0 && a >= 0 && x.Value() < (std::int64_t{1} << 31) &&
        y.Value() < (std::int64_t{1} << 31) && a.Value() < (std::int64_t{1} << 20)) {
        overflow = false;
        KroneckerSummands k;
        if (!KroneckerDecomposition(x.Value(), y.Value(), a.Value(), k)) {
            return false;
        }
        out = {k.x1, k.y1, k.m1, k.x2, k.y2, k.m2};
        return true;
    }
    Kronecker<CheckedWide> wide;
    const bool decomposed = Decompose(CheckedWide(x.Value()), CheckedWide(y.Value()),
                                      CheckedWide(a.Value()), wide, overflow);
    if (overflow) {
        Checked64::Raise();
        return false;
    }
    if (decomposed) {
        out = {Checked64::Of(wide.x1.Value()), Checked64::Of(wide.y1.Value()),
               Checked64::Of(wide.m1.Value()), Checked64::Of(wide.x2.Value()),
               Checked64::Of(wide.y2.Value()), Checked64::Of(wide.m2.Value())};
    }
    return decomposed;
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
        bool overflow = false;
        if (!Decompose(mb, ma, a, k, overflow)) {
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
    std::vector<typename ArrowCounts<Int>::Support> supports;
    for (const Vector& row : rows) {
        supports.push_back(q.SupportOf(row));
    }
    std::vector<std::vector<Int>> f(m, std::vector<Int>(m));
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            f[k][j] = right ? q.Dot(rows[j], supports[j], images[k])
                            : q.Dot(rows[k], supports[k], images[j]);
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
        const auto support = q.SupportOf(basis[i]);
        for (int j = 0; j < size; ++j) {
            if (i == j || w.m_count[j][i] != 0) {
                continue;
            }
            const Int value = q.Dot(basis[i], support, images[j]);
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
    WorkList<Int> list(q);  // one for the n decompositions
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
        const Counted decomposed = GenericDecomposition<Int>(q, t, list);

        if (!decomposed.Done()) {
            return decomposed;
        }
        const int count = decomposed.count;
        for (int s = 0; s < count; ++s) {
            bool known = false;
            for (std::size_t l = 0; l < collected.size() && !known; ++l) {
                known = SameOnVertices(collected[l], list.Vector(s), n);
            }
            if (known) {
                continue;
            }
            if (collected.size() == kVectorSize) {
                return Outcome::NoResult;
            }
            collected.push_back(list.Vector(s));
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
template <class Vector>
Outcome SummandCoordinates(const std::vector<Vector>& basis, const DimensionVector& summand,
                           Vector& target) {
    bool fits = true;
    for (const Vector& b : basis) {
        for (int v = 0; v < kVectorSize && fits; ++v) {
            fits = Fits32(b[v]);
        }
    }
    if (!fits) {
        std::vector<ExactVector> exactBasis;
        for (const Vector& b : basis) {
            exactBasis.push_back(ExactOf(b));
        }
        ExactVector exactTarget;
        const ExactSolution solved =
            SolveExactly(exactBasis, kVectorSize, ExactOf(summand), exactTarget);
        if (solved == ExactSolution::Dependent) {
            return Outcome::OutOfRange;  // the search would be needed, on numbers it cannot hold
        }
        target = Vector{};
        if (solved == ExactSolution::Whole) {
            for (int v = 0; v < kVectorSize; ++v) {
                target[v] = FromExact<typename Vector::value_type>(exactTarget[v]);
            }
        }
        return Outcome::Done;
    }
    Decomposition small;
    small.Reset(kVectorSize);
    for (const Vector& b : basis) {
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

// One step of a perpendicular category: from the simple objects so far (in the quiver's
// coordinates) and the next summand, the simple objects of the category of that summand in
// them. `basis` changes only when the step succeeds in range.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted CategoryStep(const ArrowCounts<Int>& q, bool right, bool first,
                     const DimensionVector& summand, std::vector<ExactVector>& basis) {
    const int n = q.m_n;
    std::vector<Vector> objects;
    for (const ExactVector& b : basis) {
        Vector& object = objects.emplace_back();
        for (int v = 0; v < kVectorSize; ++v) {
            object[v] = FromExact<Int>(b[v]);
        }
    }
    Vector target{};
    if (first) {
        for (int v = 0; v < kVectorSize; ++v) {
            target[v] = summand[v];
        }
    } else {
        const Outcome found = SummandCoordinates(objects, summand, target);
        if (found != Outcome::Done) {
            return found;
        }
    }
    ArrowCounts<Int> derived;
    if (!first) {
        DerivedQuiver<Int>(q, objects, derived);
    }
    const ArrowCounts<Int>& w = first ? q : derived;
    std::vector<Vector> found;
    const Counted perpendicular = PerpendicularOfVector<Int>(w, right, target, found);
    if (!perpendicular.Done()) {
        return perpendicular.outcome == Outcome::OutOfRange ? Outcome::OutOfRange
                                                            : Outcome::NoResult;
    }
    if (perpendicular.count > n) {
        return Outcome::NoResult;
    }
    if (!first) {
        for (Vector& object : found) {
            Vector converted{};
            for (int t = 0; t < w.m_n; ++t) {
                if (object[t] != 0) {
                    for (int v = 0; v < n; ++v) {
                        converted[v].AddProduct(object[t], objects[t][v]);
                    }
                }
            }
            object = converted;
        }
    }
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    basis.clear();
    for (const Vector& object : found) {
        basis.push_back(ExactOf(object));
    }
    return perpendicular.count;
}

// The order of the result, sinks first: each time the lowest unplaced index whose form with
// every other unplaced object is 0, else the lowest unplaced index.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted SinksFirst(const ArrowCounts<Int>& q, const std::vector<ExactVector>& basis,
                   std::vector<int>& order) {
    const int m = static_cast<int>(basis.size());
    std::vector<Vector> objects;
    for (const ExactVector& b : basis) {
        Vector& object = objects.emplace_back();
        for (int v = 0; v < kVectorSize; ++v) {
            object[v] = FromExact<Int>(b[v]);
        }
    }
    std::vector<Vector> images;
    std::vector<typename ArrowCounts<Int>::Support> supports;
    for (const Vector& object : objects) {
        images.push_back(q.Image(object));
        supports.push_back(q.SupportOf(object));
    }
    std::vector<bool> placed(m, false);
    std::vector<int> found;
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            bool free = !placed[k];
            for (int j = 0; j < m && free; ++j) {
                free = j == k || placed[j] || q.Dot(objects[k], supports[k], images[j]) == 0;
            }
            next = free ? k : -1;
        }
        for (int k = 0; k < m && next < 0; ++k) {
            next = placed[k] ? -1 : k;
        }
        placed[next] = true;
        found.push_back(next);
    }
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    order = std::move(found);
    return m;
}

// Runs a calculation on machine integers, and once more on exact integers when a number left
// them on the way. A pass writes its results only when it stayed in range.
template <class Calculation>
Counted InMachineOrExactIntegers(const Calculation& calculation) {
    Checked64::ClearOverflow();
    const Counted fast = calculation(Checked64{});
    return Checked64::Overflowed() ? calculation(ExactInteger{}) : fast;
}

// The quiver's arrow counts in both kinds of integers, the exact ones made when first needed.
class BothCounts {
public:
    explicit BothCounts(Quiver& quiver)
        : m_quiver(quiver), m_machine(ArrowCounts<Checked64>::Of(quiver)) {}
    int VertexCount() const { return m_machine.m_n; }
    const ArrowCounts<Checked64>& In(Checked64) const { return m_machine; }
    const ArrowCounts<ExactInteger>& In(const ExactInteger&) {
        if (!m_exact) {
            m_exact = std::make_unique<ArrowCounts<ExactInteger>>(
                ArrowCounts<ExactInteger>::Of(m_quiver));
        }
        return *m_exact;
    }

private:
    Quiver& m_quiver;
    const ArrowCounts<Checked64> m_machine;
    std::unique_ptr<ArrowCounts<ExactInteger>> m_exact;
};

// The simple objects in the order of the result, sinks first (see Quiver::PerpendicularCategory).
// Each step runs on machine integers, and on exact ones only when its numbers leave them, so a
// large step late in the list does not cost the earlier ones twice.
Counted PerpendicularCategory(Quiver& quiver, bool right, const Decomposition& summands,
                              std::vector<ExactVector>& objects) {
    BothCounts counts(quiver);
    const int n = counts.VertexCount();
    const int r = summands.m_vectorCount;
    if (r < 0 || r > kVectorSize) {
        return Outcome::NoResult;
    }
    std::vector<ExactVector> basis;  // the simple objects so far, in the quiver's coordinates
    if (r == 0) {
        for (int i = 0; i < n; ++i) {
            ExactVector& unit = basis.emplace_back();
            unit[i] = 1;
        }
    }
    for (int e = 0; e < r; ++e) {
        const DimensionVector& summand = summands.m_vectors[right ? e : r - 1 - e];
        const Counted step = InMachineOrExactIntegers([&](auto integers) {
            return CategoryStep<decltype(integers)>(counts.In(integers), right, e == 0, summand,
                                                    basis);
        });
        if (!step.Done()) {
            return step;
        }
    }
    std::vector<int> order;
    const Counted ordered = InMachineOrExactIntegers([&](auto integers) {
        return SinksFirst<decltype(integers)>(counts.In(integers), basis, order);
    });
    if (!ordered.Done()) {
        return ordered;
    }
    objects.clear();
    for (const int k : order) {
        objects.push_back(std::move(basis[k]));
    }
    return static_cast<int>(objects.size());
}

// The simple objects of the perpendicular category of one vector, written to the record as
// Quiver::PerpendicularOfVector promises.
template <class Int, class Vector = std::array<Int, kVectorSize>>
Counted PerpendicularOfVectorInto(Quiver& quiver, bool right, Decomposition& record) {
    const ArrowCounts<Int> q = ArrowCounts<Int>::Of(quiver);
    Vector target{};
    for (int v = 0; v < kVectorSize; ++v) {
        target[v] = record.m_target[v];
    }
    std::vector<Vector> found;
    const Counted outcome = PerpendicularOfVector<Int>(q, right, target, found);
    if (!outcome.Done()) {
        return outcome;
    }
    for (const Vector& object : found) {
        for (int v = 0; v < kVectorSize; ++v) {
            if (!Fits32(object[v])) {
                return Outcome::OutOfRange;
            }
        }
    }
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    const int m = static_cast<int>(found.size());
    for (int k = 0; k < m; ++k) {
        for (int v = 0; v < kVectorSize; ++v) {
            record.m_vectors[k][v] = ToInt(found[k][v]);
        }
    }
    record.m_vectorCount = m;
    return m;
}

// The generic decomposition of the record's target, written to the record as
// Quiver::GenericDecomposition promises.
template <class Int>
Counted GenericDecompositionInto(Quiver& quiver, Decomposition& d) {
    const ArrowCounts<Int> q = ArrowCounts<Int>::Of(quiver);
    std::array<Int, kVectorSize> target{};
    for (int v = 0; v < q.m_n; ++v) {
        target[v] = d.m_target[v];
    }
    WorkList<Int> list(q);
    const Counted outcome = GenericDecomposition<Int>(q, target, list);
    if (!outcome.Done()) {
        return outcome;
    }
    for (int k = 0; k < list.Size(); ++k) {
        if (!Fits32(list.Multiplicity(k))) {
            return Outcome::OutOfRange;
        }
        for (int v = 0; v < q.m_n; ++v) {
            if (!Fits32(list.Vector(k)[v])) {
                return Outcome::OutOfRange;
            }
        }
    }
    if (LeftMachineRange<Int>()) {
        return Outcome::OutOfRange;
    }
    for (int k = 0; k < list.Size(); ++k) {
        d.m_multiplicities[k] = ToInt(list.Multiplicity(k));
        for (int v = 0; v < q.m_n; ++v) {
            d.m_vectors[k][v] = ToInt(list.Vector(k)[v]);
        }
    }
    d.m_vectorCount = list.Size();
    return list.Size();
}

}  // namespace

Counted BigPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                                 Decomposition& result) {
    std::vector<ExactVector> objects;
    const Counted found = BigPerpendicularCategory(q, right, summands, objects);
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
    return PerpendicularCategory(q, right, summands, objects);
}

Counted BigGenericDecomposition(Quiver& q, Decomposition& d) {
    return InMachineOrExactIntegers(
        [&](auto integers) { return GenericDecompositionInto<decltype(integers)>(q, d); });
}

Counted BigPerpendicularOfVector(Quiver& q, bool right, Decomposition& record) {
    return InMachineOrExactIntegers([&](auto integers) {
        return PerpendicularOfVectorInto<decltype(integers)>(q, right, record);
    });
}
