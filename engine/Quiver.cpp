#include "engine/Quiver.h"

#include <algorithm>

#include "engine/ArrowCounts.h"
#include "engine/CheckedArithmetic.h"
#include "engine/EulerMatrix.h"
#include "engine/ExactInteger.h"
#include "engine/IntegerPasses.h"
#include "engine/PathCounts.h"
#include "engine/SinksFirst.h"

namespace {

// The path counts of a store: the engine's one path counter on its arrow counts, in exact
// integers, in the counts' own sinks-first order (the store's may be empty). False when some
// count does not fit a 32-bit entry, or for an oriented cycle.
bool CountPaths(const Quiver& q, bool from, int first, int last,
                std::array<DimensionVector, kVectorSize>& rows) {
    const ArrowCounts<ExactInteger> counts = ArrowCounts<ExactInteger>::OfArrows(q);
    if (static_cast<int>(counts.m_order.size()) < counts.m_n) {
        return false;
    }
    const calc::PathCounts<ExactInteger> paths(counts, from);
    for (int v = first; v <= last; ++v) {
        const VectorOf<ExactInteger> row = paths.Row(v);
        for (int j = 0; j < counts.m_n; ++j) {
            if (!calc::Fits32(row[j])) {
                return false;
            }
        }
        for (int j = 0; j < counts.m_n; ++j) {
            rows[v][j] = calc::ToInt(row[j]);
        }
    }
    return true;
}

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
    // The order's nodes are kept, in front of those kept before, for the vertices added next, so
    // that building many small quivers in turn allocates none.
    if (m_vertexList) {
        IndexNode* last = m_vertexList.get();
        while (last->m_next) {
            last = last->m_next.get();
        }
        last->m_next = std::move(m_spareNodes);
        m_spareNodes = std::move(m_vertexList);
    }
}

bool Quiver::AddVertex() {
    if (m_vertexCount + 1 > kMaxVertices) {
        return false;
    }
    IndexNode* node = m_spareNodes.release();
    if (node) {
        m_spareNodes.reset(node->m_next.release());
    } else {
        node = new IndexNode;
    }
    node->m_index = m_vertexCount;
    node->m_next.reset(m_vertexList.release());
    m_vertexList.reset(node);
    ++m_vertexCount;
    return true;
}

bool Quiver::AddArrow(int tail, int head) {
    return AddArrowTo(tail, head, nullptr);
}

bool Quiver::AddArrow(int tail, int head, HeadSets& heads) {
    if (!AddArrowTo(tail, head, &heads)) {
        return false;
    }
    heads[tail] |= std::uint32_t{1} << head;
    return true;
}

bool Quiver::AddArrowTo(int tail, int head, const HeadSets* heads) {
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
        if (!fits && !Reorder(tail, head, heads)) {
            return false;
        }
    }
    m_arrows[tail][count] = head;
    return true;
}

bool Quiver::Reorder(int tail, int head, const HeadSets* heads) {
    if (heads) {
        HeadSets withArrow = *heads;
        withArrow[tail] |= std::uint32_t{1} << head;
        return SetSinksFirstOrder(withArrow);
    }
    std::array<int, kVectorSize> order{};
    if (!SinksFirstOrder(tail, head, order)) {
        return false;
    }
    WriteOrder(order);
    return true;
}

bool Quiver::SetSinksFirstOrder(const HeadSets& heads) {
    std::array<int, kVectorSize> order{};
    if (SinksFirst(m_vertexCount, heads, order) < m_vertexCount) {
        return false;
    }
    WriteOrder(order);
    return true;
}

void Quiver::WriteOrder(const std::array<int, kVectorSize>& order) {
    // The new order goes into the nodes of the old one when that holds every vertex once, as
    // every writer keeps it: nothing is allocated.
    int length = 0;
    for (const IndexNode* node = m_vertexList.get(); node; node = node->m_next.get()) {
        ++length;
    }
    if (length == m_vertexCount) {
        int k = 0;
        for (IndexNode* node = m_vertexList.get(); node; node = node->m_next.get()) {
            node->m_index = order[k++];
        }
    } else {
        m_vertexList.reset();
        std::unique_ptr<IndexNode>* last = &m_vertexList;
        for (int k = 0; k < m_vertexCount; ++k) {
            last = AppendIndex(last, order[k]);
        }
    }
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
    std::array<DimensionVector, kVectorSize> rows{};
    if (vertex < 0 || vertex >= m_vertexCount || !CountPaths(*this, true, vertex, vertex, rows)) {
        return false;
    }
    std::copy(rows[vertex].begin(), rows[vertex].begin() + m_vertexCount, out.begin());
    return true;
}

bool Quiver::PathsTo(int vertex, DimensionVector& out) const {
    std::array<DimensionVector, kVectorSize> rows{};
    if (vertex < 0 || vertex >= m_vertexCount || !CountPaths(*this, false, vertex, vertex, rows)) {
        return false;
    }
    std::copy(rows[vertex].begin(), rows[vertex].begin() + m_vertexCount, out.begin());
    return true;
}

bool Quiver::AllPaths(Side side, std::array<DimensionVector, kVectorSize>& rows) const {
    std::array<DimensionVector, kVectorSize> counted{};
    if (!CountPaths(*this, side == Side::Right, 0, m_vertexCount - 1, counted)) {
        return false;
    }
    for (int i = 0; i < m_vertexCount; ++i) {
        std::copy(counted[i].begin(), counted[i].begin() + m_vertexCount, rows[i].begin());
    }
    return true;
}

bool Quiver::BuildVertexOrder(int extraTail, int extraHead,
                              std::unique_ptr<IndexNode>& order) const {
    order.reset();
    std::array<int, kVectorSize> sinksFirst{};
    if (!SinksFirstOrder(extraTail, extraHead, sinksFirst)) {
        return false;
    }
    std::unique_ptr<IndexNode>* tail = &order;
    for (int k = 0; k < m_vertexCount; ++k) {
        tail = AppendIndex(tail, sinksFirst[k]);
    }
    return true;
}

bool Quiver::SinksFirstOrder(int extraTail, int extraHead,
                             std::array<int, kVectorSize>& order) const {
    const int n = m_vertexCount;
    // The heads of each vertex as a set, straight from the rows.
    std::array<std::uint32_t, kVectorSize> heads{};
    for (int i = 0; i < n; ++i) {
        for (const int head : Heads(i)) {
            heads[i] |= std::uint32_t{1} << head;
        }
    }
    if (extraTail >= 0 && extraTail < n) {
        if (extraHead < 0 || extraHead >= n) {
            return false;  // a head that is never placed keeps the tail out for good
        }
        heads[extraTail] |= std::uint32_t{1} << extraHead;
    }
    return SinksFirst(n, heads, order) == n;
}
