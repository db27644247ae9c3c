#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/CheckedInteger.h"
#include "engine/DimensionVector.h"
#include "engine/EulerMatrix.h"
#include "engine/Quiver.h"
#include "engine/SinksFirst.h"

// A vector of a calculation's integers indexed by vertex (entries from n on are 0).
template <class Int>
using VectorOf = std::array<Int, kVectorSize>;

// The n x n arrow counts of a quiver, row i from entry i*n: only the pairs of its n vertices are
// stored and zeroed, so that the counts of a small quiver cost no more than it has pairs (a fixed
// 31 x 31 table of 16-byte integers was most of a small calculation). m_count[i][j] as for an
// array.
template <class Int>
class CountMatrix {
public:
    // n x n zeros.
    void Reset(int n) {
        m_n = n;
        m_entries.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), Int(0));
    }
    // The same where every entry that is not 0 is one of `heads` (bit j of [i] for entry i, j):
    // only those are cleared when the storage holds n x n entries already.
    void Reset(int n, const std::array<std::uint32_t, kVectorSize>& heads) {
        const std::size_t size = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
        if (m_entries.size() < size) {
            Reset(n);
            return;
        }
        for (int i = 0; i < m_n; ++i) {
            for (std::uint32_t rest = heads[i]; rest != 0; rest &= rest - 1) {
                (*this)[i][std::countr_zero(rest)] = 0;
            }
        }
        m_n = n;
    }
    Int* operator[](int i) { return m_entries.data() + static_cast<std::ptrdiff_t>(i) * m_n; }
    const Int* operator[](int i) const {
        return m_entries.data() + static_cast<std::ptrdiff_t>(i) * m_n;
    }

private:
    int m_n = 0;
    // On 64-bit integers, the pass of every small calculation, the counts of quivers of up to 8
    // vertices (as batch questions mostly are) are held in place: nothing is allocated for them.
    boost::container::small_vector<Int, std::is_same_v<Int, Checked64> ? 64 : 0> m_entries;
};

// A quiver as the calculations on large numbers see it: the number of arrows i->j for every
// ordered pair, with no bound on a count, and a vertex order with every arrow's head before its
// tail. The derived quivers of the perpendicular categories are such matrices; they are never
// stored as slots. `Int` is the integer type of the calculation (Checked64 or ExactInteger).
template <class Int>
struct ArrowCounts {
    using Vector = VectorOf<Int>;

    int m_n = 0;  // set by Reset, with the counts
    CountMatrix<Int> m_count;
    boost::container::small_vector<int, kVectorSize>
        m_order;  // front first; empty when the arrows hold an oriented cycle
    // Bit i of entry j set where count[i][j] != 0: the entries of the column of j.
    std::array<std::uint32_t, kVectorSize> m_tailSupport{};
    // Bit j of entry i set where count[i][j] != 0: the heads of i as a set, so that sums over
    // arrows skip the empty pairs (walked lowest head first).
    std::array<std::uint32_t, kVectorSize> m_headSupport{};

    // n vertices and no arrows. A matrix used before clears only the counts its heads show (every
    // writer of counts sets the heads after, FindHeads or as DerivedQuiver does).
    void Reset(int n) {
        m_n = n;
        m_count.Reset(n, m_headSupport);
        m_order.clear();
        m_tailSupport.fill(0);
        m_headSupport.fill(0);
    }

    // The counts of a quiver's slot rows, in its own vertex order (built when it has none).
    static ArrowCounts Of(Quiver& q) {
        ArrowCounts counts = CountsOf(q);
        counts.TakeOrderOf(q);
        return counts;
    }

    // The same from the quiver's Euler matrix, which has them counted already.
    static ArrowCounts Of(Quiver& q, const EulerMatrix& form) {
        ArrowCounts counts;
        counts.Reset(form.VertexCount());
        for (int i = 0; i < counts.m_n; ++i) {
            Int* const row = counts.m_count[i];
            std::uint32_t heads = 0;
            for (int j = 0; j < counts.m_n; ++j) {
                const int count = form.Count(i, j);
                if (count != 0) {
                    row[j] = count;
                    heads |= std::uint32_t{1} << j;
                    counts.m_tailSupport[j] |= std::uint32_t{1} << i;
                }
            }
            counts.m_headSupport[i] = heads;
        }
        counts.TakeOrderOf(q);
        return counts;
    }

    // The same in the counts' own sinks-first order, without reading the store's (which may be
    // empty); m_order is empty for a cycle.
    static ArrowCounts OfArrows(const Quiver& q) {
        ArrowCounts counts = CountsOf(q);
        counts.OrderSinksFirst();
        return counts;
    }

    // The counts alone, with the heads found and no order.
    static ArrowCounts CountsOf(const Quiver& q) {
        ArrowCounts counts;
        counts.Reset(q.m_vertexCount);
        for (int i = 0; i < counts.m_n; ++i) {
            // Tallied as plain ints (a row holds at most a few hundred arrows), then stored
            // over the heads found.
            std::array<int, kVectorSize> tally{};
            std::uint32_t heads = 0;
            for (const int head : q.Heads(i)) {
                ++tally[head];
                heads |= std::uint32_t{1} << head;
            }
            Int* const row = counts.m_count[i];
            counts.m_headSupport[i] = heads;
            for (; heads != 0; heads &= heads - 1) {
                const int j = std::countr_zero(heads);
                row[j] = tally[j];
                counts.m_tailSupport[j] |= std::uint32_t{1} << i;
            }
        }
        return counts;  // heads and tails set as FindHeads would
    }

    // Fills m_tailSupport and m_headSupport from the counts; callers that write counts call it
    // after.
    void FindHeads() {
        m_tailSupport.fill(0);
        m_headSupport.fill(0);
        for (int i = 0; i < m_n; ++i) {
            for (int j = 0; j < m_n; ++j) {
                if (m_count[i][j] != 0) {
                    m_tailSupport[j] |= std::uint32_t{1} << i;
                    m_headSupport[i] |= std::uint32_t{1} << j;
                }
            }
        }
    }

    // Sets m_order to the sinks-first order (SinksFirst). False for a cycle, m_order then empty.
    bool OrderSinksFirst() {
        std::array<int, kVectorSize> order{};
        const int placed = SinksFirst(m_n, m_headSupport, order);
        m_order.assign(order.begin(), order.begin() + (placed == m_n ? m_n : 0));
        return placed == m_n;
    }

    // The same counts, heads and order as those on 64-bit integers, in this pass's integers (a
    // count of arrows is small in every pass).
    static ArrowCounts Of(const ArrowCounts<Checked64>& machine) {
        ArrowCounts counts;
        counts.Reset(machine.m_n);
        for (int i = 0; i < counts.m_n; ++i) {
            for (std::uint32_t heads = machine.m_headSupport[i]; heads != 0; heads &= heads - 1) {
                const int j = std::countr_zero(heads);
                counts.m_count[i][j] = Int(machine.m_count[i][j].Value());
            }
        }
        counts.m_headSupport = machine.m_headSupport;
        counts.m_tailSupport = machine.m_tailSupport;
        counts.m_order.assign(machine.m_order.begin(), machine.m_order.end());
        return counts;
    }

    // The quiver's vertex order for these counts (built when it has none).
    void TakeOrderOf(Quiver& q) {
        if (!q.m_vertexList && m_n > 0 && !q.BuildVertexOrder(-1, -1, q.m_vertexList)) {
            return;
        }
        std::array<int, kVectorSize> order;
        int length = 0;
        for (const IndexNode* node = q.m_vertexList.get(); node && length < kVectorSize;
             node = node->m_next.get()) {
            order[length++] = node->m_index;
        }
        m_order.assign(order.begin(), order.begin() + length);
    }

    // b[i] - sum over j of count[i][j]*b[j] for every i < n: then <a, b> is the dot product of a
    // with it, for callers that pair one b with many a.
    Vector Image(const Vector& b) const {
        Vector image{};
        for (int i = 0; i < m_n; ++i) {
            image[i] = b[i];
            for (std::uint32_t heads = m_headSupport[i]; heads != 0; heads &= heads - 1) {
                const int j = std::countr_zero(heads);
                if (b[j] != 0) {
                    image[i].SubtractProduct(m_count[i][j], b[j]);
                }
            }
        }
        return image;
    }

    // a[j] - sum over i of a[i]*count[i][j] for every j < n: then <a, b> is the dot product of it
    // with b, for callers that pair one a with many b.
    Vector Coimage(const Vector& a) const {
        Vector coimage = a;
        for (int i = 0; i < m_n; ++i) {
            if (a[i] == 0) {
                continue;
            }
            for (std::uint32_t heads = m_headSupport[i]; heads != 0; heads &= heads - 1) {
                const int j = std::countr_zero(heads);
                coimage[j].SubtractProduct(m_count[i][j], a[i]);
            }
        }
        return coimage;
    }

    // Bit i set for every vertex i < n where the vector is not 0: forms of one vector with many
    // images sum over these entries only, which is most of the saving on sparse vectors.
    using Support = std::uint32_t;
    Support SupportOf(const Vector& v) const {
        Support support = 0;
        for (int i = 0; i < m_n; ++i) {
            support |= static_cast<Support>(v[i] != 0) << i;
        }
        return support;
    }

    // <a, b> from b's image, over a's support: the one Euler form of the calculations on arrow
    // counts.
    static Int Dot(const Vector& a, Support support, const Vector& image) {
        ProductSum<Int> sum;
        for (Support rest = support; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            sum.AddProduct(a[i], image[i]);
        }
        return sum.Value();
    }
    Int Dot(const Vector& a, const Vector& image) const { return Dot(a, SupportOf(a), image); }

    // <a, b> = sum of a[i]*b[i] - sum over pairs of count[i][j]*a[i]*b[j].
    Int Form(const Vector& a, const Vector& b) const { return Dot(a, Image(b)); }
};
