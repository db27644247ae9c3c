#include "engine/Quiver.h"

#include "engine/CheckedArithmetic.h"
#include "engine/EulerMatrix.h"

namespace {

using PairCounts = std::array<std::array<int, kVectorSize>, kVectorSize>;

// count[i][j] := number of arrows i->j.
void CountPairs(const Quiver& q, PairCounts& count) {
    for (int i = 0; i < q.m_vertexCount; ++i) {
        for (const int head : q.Heads(i)) {
            ++count[i][head];
        }
    }
}

// Vertices in an order where every vertex stands after all heads of its arrows (sinks first),
// found from the pair counts alone, so that placing a vertex costs n steps rather than a scan of
// every arrow slot. False when the arrows hold an oriented cycle.
bool SinksFirst(int n, const PairCounts& count, std::array<int, kVectorSize>& order) {
    std::array<int, kVectorSize> pendingHeads{};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            pendingHeads[i] += count[i][j];
        }
    }
    std::array<bool, kVectorSize> placed{};
    int placedCount = 0;
    while (placedCount < n) {
        int next = -1;
        for (int i = 0; i < n && next < 0; ++i) {
            if (!placed[i] && pendingHeads[i] == 0) {
                next = i;
            }
        }
        if (next < 0) {
            return false;
        }
        placed[next] = true;
        order[placedCount++] = next;
        for (int i = 0; i < n; ++i) {
            pendingHeads[i] -= count[i][next];
        }
    }
    return true;
}

// The path counts of one quiver, for one vertex or for all: the pairs joined by arrows and the
// order are found once, and a count then costs a step per vertex and per pair.
class PathCounter {
public:
    explicit PathCounter(const Quiver& q) : m_n(q.m_vertexCount) {
        PairCounts count{};
        CountPairs(q, count);
        m_ordered = SinksFirst(m_n, count, m_order);
        for (int i = 0; i < m_n; ++i) {
            for (int j = 0; j < m_n; ++j) {
                if (count[i][j] != 0) {
                    m_heads[i][m_headCount[i]] = j;
                    m_arrows[i][m_headCount[i]++] = count[i][j];
                }
            }
        }
    }

    // out[j] := paths from `vertex` to j (from) or from j to `vertex`, for j < n. Each count is
    // at most 2^31 - 1 when it is passed on, so sums of at most 9000 of them stay exact.
    bool Count(bool from, int vertex, DimensionVector& out) const {
        if (!m_ordered) {
            return false;
        }
        std::array<std::int64_t, kVectorSize> paths{};
        paths[vertex] = 1;
        if (from) {
            // Tails come after heads in the order, so walk it backwards: every vertex is final
            // before its count is passed along its arrows.
            for (int k = m_n - 1; k >= 0; --k) {
                const int i = m_order[k];
                if (!FitsEntry(paths[i])) {
                    return false;
                }
                for (int h = 0; h < m_headCount[i]; ++h) {
                    paths[m_heads[i][h]] += m_arrows[i][h] * paths[i];
                }
            }
        } else {
            for (int k = 0; k < m_n; ++k) {
                const int i = m_order[k];
                for (int h = 0; h < m_headCount[i]; ++h) {
                    paths[i] += m_arrows[i][h] * paths[m_heads[i][h]];  // heads come earlier
                }
                if (!FitsEntry(paths[i])) {
                    return false;
                }
            }
        }
        for (int j = 0; j < m_n; ++j) {
            out[j] = static_cast<int>(paths[j]);
        }
        return true;
    }

private:
    int m_n;
    std::array<int, kVectorSize> m_order{};
    bool m_ordered = false;
    std::array<int, kVectorSize> m_headCount{};
    std::array<std::array<int, kVectorSize>, kVectorSize> m_heads{};   // [i][h]: the head
    std::array<std::array<int, kVectorSize>, kVectorSize> m_arrows{};  // [i][h]: arrows to it
};

}  // namespace

Quiver::Quiver() {
    for (auto& row : m_arrows) {
        row.fill(-1);
    }
}

void Quiver::Clear() {
    for (int i = 0; i < m_vertexCount; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && m_arrows[i][s] >= 0; ++s) {
            m_arrows[i][s] = -1;
        }
    }
    m_vertexCount = 0;
    m_vertexList.reset();
}

bool Quiver::AddVertex() {
    if (m_vertexCount + 1 > kMaxVertices) {
        return false;
    }
    auto node = std::make_unique<IndexNode>();
    node->m_index = m_vertexCount;
    node->m_next = std::move(m_vertexList);
    m_vertexList = std::move(node);
    ++m_vertexCount;
    return true;
}

bool Quiver::AddArrow(int tail, int head) {
    if (tail == head) {
        return false;
    }
    const int count = ArrowCount(tail);
    if (count >= kMaxArrowsPerVertex) {
        return false;
    }
    // With an order, a reverse arrow head->tail puts tail before head, and the order check below
    // refuses the new arrow as a cycle; only a store without one scans the head's row.
    if (!m_vertexList) {
        for (const int reverse : Heads(head)) {
            if (reverse == tail) {
                return false;
            }
        }
    } else {
        bool fits = true;  // a walk that never meets `tail` keeps the order
        for (const IndexNode* node = m_vertexList.get(); node; node = node->m_next.get()) {
            if (node->m_index == head) {
                break;
            }
            if (node->m_index == tail) {
                fits = false;
                break;
            }
        }
        if (!fits) {
            std::unique_ptr<IndexNode> order;
            if (!BuildVertexOrder(tail, head, order)) {
                return false;
            }
            m_vertexList = std::move(order);
        }
    }
    m_arrows[tail][count] = head;
    return true;
}

void Quiver::RemoveArrow(int vertex, int slot) {
    if (vertex < 0 || vertex >= m_vertexCount || slot < 0 || slot >= kMaxArrowsPerVertex) {
        return;
    }
    auto& row = m_arrows[vertex];
    for (int s = slot; s < kMaxArrowsPerVertex && row[s] >= 0; ++s) {
        row[s] = s + 1 < kMaxArrowsPerVertex ? row[s + 1] : -1;
    }
}

void Quiver::RemoveVertex(int v) {
    if (v < 0 || v >= m_vertexCount) {
        return;
    }
    for (int i = 0; i < m_vertexCount; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && m_arrows[i][s] >= 0;) {
            if (m_arrows[i][s] == v) {
                RemoveArrow(i, s);  // the same slot now holds the next arrow
            } else {
                ++s;
            }
        }
    }
    for (int r = v; r < m_vertexCount; ++r) {
        m_arrows[r] = m_arrows[r + 1];
    }
    --m_vertexCount;
    for (int i = 0; i < m_vertexCount; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && m_arrows[i][s] >= 0; ++s) {
            if (m_arrows[i][s] > v) {
                --m_arrows[i][s];
            }
        }
    }
    for (std::unique_ptr<IndexNode>* link = &m_vertexList; *link;) {
        if ((*link)->m_index == v) {
            *link = std::move((*link)->m_next);
        } else {
            if ((*link)->m_index > v) {
                --(*link)->m_index;
            }
            link = &(*link)->m_next;
        }
    }
}

int Quiver::ArrowTarget(int vertex, int slot) const {
    if (vertex < 0 || vertex >= m_vertexCount || slot < 0 || slot >= kMaxArrowsPerVertex) {
        return -1;
    }
    return m_arrows[vertex][slot];
}

int Quiver::ArrowCount(int vertex) const {
    if (vertex < 0 || vertex >= m_vertexCount) {
        return 0;
    }
    // Rows are filled from slot 0 without gaps, so the count is where the filled slots end: a
    // binary search, since building a full quiver asks for it once per arrow.
    const auto& row = m_arrows[vertex];
    int filled = 0;                   // slots below are filled
    int empty = kMaxArrowsPerVertex;  // slots from here on are empty
    while (filled < empty) {
        const int middle = (filled + empty) / 2;
        if (row[middle] >= 0) {
            filled = middle + 1;
        } else {
            empty = middle;
        }
    }
    return filled;
}

std::optional<std::int64_t> Quiver::EulerFormExact(const DimensionVector& a,
                                                   const DimensionVector& b) const {
    return EulerMatrix(*this).Value(a, b);
}

std::int64_t Quiver::EulerForm(const DimensionVector& a, const DimensionVector& b) const {
    const __int128 sum = EulerMatrix(*this)(a, b);
    // Only vectors far beyond any dimension vector reach the bounds; keep at least the sign.
    if (sum < INT64_MIN) {
        return INT64_MIN;
    }
    if (sum > INT64_MAX) {
        return INT64_MAX;
    }
    return static_cast<std::int64_t>(sum);
}

bool Quiver::PathsFrom(int vertex, DimensionVector& out) const {
    return PathCounter(*this).Count(true, vertex, out);
}

bool Quiver::PathsTo(int vertex, DimensionVector& out) const {
    return PathCounter(*this).Count(false, vertex, out);
}

bool Quiver::AllPaths(Side side, std::array<DimensionVector, kVectorSize>& rows) const {
    const PathCounter counter(*this);
    for (int i = 0; i < m_vertexCount; ++i) {
        if (!counter.Count(side == Side::Right, i, rows[i])) {
            return false;
        }
    }
    return true;
}

bool Quiver::BuildVertexOrder(int extraTail, int extraHead,
                              std::unique_ptr<IndexNode>& order) const {
    order.reset();
    const int n = m_vertexCount;
    PairCounts count{};
    CountPairs(*this, count);
    if (extraTail >= 0 && extraTail < n) {
        if (extraHead < 0 || extraHead >= n) {
            return false;  // a head that is never placed keeps the tail out for good
        }
        ++count[extraTail][extraHead];
    }
    // SinksFirst places the lowest-numbered vertex whose heads are all placed, as the order must.
    std::array<int, kVectorSize> sinksFirst{};
    if (!SinksFirst(n, count, sinksFirst)) {
        return false;
    }
    std::unique_ptr<IndexNode>* tail = &order;
    for (int k = 0; k < n; ++k) {
        tail = AppendIndex(tail, sinksFirst[k]);
    }
    return true;
}
