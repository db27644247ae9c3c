#pragma once

// Path counts on arrow counts, in the integers of either pass. Internal to the engine: included
// by PerpendicularSteps.h.

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CheckedInteger.h"
#include "engine/MachineWord.h"

namespace calc {

// The number of paths from a vertex (from) or to it, to or from every vertex, by the vertex
// order. Each row runs over the vertices that have paths only.
template <class Int>
class PathCounts {
public:
    using Vector = VectorOf<Int>;
    PathCounts(const ArrowCounts<Int>& q, bool from) : m_q(q), m_from(from) {
        if constexpr (kWide) {
            // Whether every count lies in [0, 2^63), as a quiver's do (for rows to v).
            unsigned __int128 counts = 0;
            for (int i = 0; i < q.m_n && !from; ++i) {
                for (Support heads = q.m_headSupport[i]; heads != 0; heads &= heads - 1) {
                    counts |= static_cast<unsigned __int128>(
                        q.m_count[i][std::countr_zero(heads)].Value());
                }
            }
            m_smallCounts = !from && counts >> 63 == 0;
        }
        // m_reachAt[i]: the positions in the order (heads stand before their tails) of the
        // vertices i has paths to, i included, from its heads'.
        for (int k = 0; k < q.m_n; ++k) {
            const int i = q.m_order[k];
            m_position[i] = k;
            m_reachAt[i] = Support{1} << k;
            for (Support heads = q.m_headSupport[i]; heads != 0; heads &= heads - 1) {
                m_reachAt[i] |= m_reachAt[std::countr_zero(heads)];
            }
        }
        // Only rows to v read these: the vertices with paths to v, v included, from its tails'
        // (which stand after it in the order), one sweep over the arrows from the back.
        for (int k = q.m_n - 1; k >= 0 && !from; --k) {
            const int i = q.m_order[k];
            m_reachedFrom[i] |= Support{1} << i;
            m_reachedFromAt[i] |= Support{1} << k;
            for (Support heads = q.m_headSupport[i]; heads != 0; heads &= heads - 1) {
                const int j = std::countr_zero(heads);
                m_reachedFrom[j] |= m_reachedFrom[i];
                m_reachedFromAt[j] |= m_reachedFromAt[i];
            }
        }
    }

    // [j]: the number of paths v->j (from) or j->v.
    Vector Row(int v) const {
        Vector paths{};
        paths[v] = 1;
        if (m_from) {
            // Tails stand after their heads: walk the order backwards, passing each final count on.
            for (Support at = m_reachAt[v]; at != 0;
                 at &= ~(Support{1} << (31 - std::countl_zero(at)))) {
                const int i = m_q.m_order[31 - std::countl_zero(at)];
                for (Support heads = m_q.m_headSupport[i]; heads != 0; heads &= heads - 1) {
                    const int j = std::countr_zero(heads);
                    paths[j].AddProduct(m_q.m_count[i][j], paths[i]);
                }
            }
        } else {
            for (Support at = m_reachedFromAt[v] & ~(Support{1} << m_position[v]); at != 0;
                 at &= at - 1) {
                const int i = m_q.m_order[std::countr_zero(at)];
                const Support heads = m_q.m_headSupport[i] & m_reachedFrom[v];
                if constexpr (kWide) {
                    if (m_smallCounts) {
                        paths[i] = PathSum(i, heads, paths);
                        continue;
                    }
                }
                for (Support rest = heads; rest != 0; rest &= rest - 1) {
                    const int j = std::countr_zero(rest);
                    paths[i].AddProduct(m_q.m_count[i][j], paths[j]);
                }
            }
        }
        return paths;
    }

    // The vertex's place in the order (heads before their tails).
    int Position(int v) const { return m_position[v]; }

private:
    using Support = typename ArrowCounts<Int>::Support;
    static constexpr bool kWide = std::is_same_v<Int, Checked128>;

    // On 128 bits with every count in [0, 2^63): the sum over the heads j of count(i, j) times
    // the final count at j, in unsigned words. Path counts are sums of products of non-negative
    // numbers, so no term is negative: a product of a count with a path count below 2^64 is one
    // 64 x 64 -> 128 multiply, which cannot overflow, and only the sum's carry and its final
    // bound (below 2^127, the pass's range) are tested, where a checked multiply-add tests both
    // factors and the sum on every term. A path count beyond 2^64 takes a checked product; any
    // value beyond the pass (a negative one only where it had already left) raises its mark.
    Int PathSum(int i, Support heads, const Vector& paths) const {
        using Wide = unsigned __int128;
        Wide sum = 0;
        bool overflow = false;
        for (; heads != 0; heads &= heads - 1) {
            const int j = std::countr_zero(heads);
            const auto path = static_cast<Wide>(paths[j].Value());
            const auto count = static_cast<std::uint64_t>(m_q.m_count[i][j].Value());
            Wide term = 0;
            if (path >> 64 == 0) {
                term = static_cast<Wide>(count) * static_cast<std::uint64_t>(path);
            } else {
                overflow |= __builtin_mul_overflow(path, static_cast<Wide>(count), &term);
            }
            overflow |= __builtin_add_overflow(sum, term, &sum);
        }
        if (overflow || sum >> 127 != 0) {
            OverflowMark::Raise();
            return Int(0);
        }
        return Int(static_cast<__int128>(sum));
    }

    const ArrowCounts<Int>& m_q;
    const bool m_from;
    std::array<int, kVectorSize> m_position{};
    std::array<Support, kVectorSize> m_reachAt{}, m_reachedFrom{}, m_reachedFromAt{};
    bool m_smallCounts = false;  // 128 bits: every count in [0, 2^63)
};

// Every row: rows[i][j] is the number of paths i->j (from) or j->i.
// Early stop: on machine integers the rows end at the first that leaves the pass (the others are
// 0), as a pass that did not hold drops them all.
template <class Int>
std::vector<VectorOf<Int>> AllPaths(const ArrowCounts<Int>& q, bool from) {
    using Vector = VectorOf<Int>;
    const int n = q.m_n;
    const PathCounts<Int> counts(q, from);
    std::vector<Vector> rows;
    rows.reserve(static_cast<std::size_t>(n));
    bool held = true;
    for (int v = 0; v < n; ++v) {
        rows.push_back(held ? counts.Row(v) : Vector{});
        held = !MachineWord<Int>::kMachine || !OverflowMark::Overflowed();
    }
    return rows;
}

}  // namespace calc
