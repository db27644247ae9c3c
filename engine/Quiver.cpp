#include "engine/Quiver.h"

namespace {

using Wide = __int128;

// Vertices in an order where every vertex stands after all heads of its arrows (sinks first),
// found from the arrows alone. False when the arrows hold an oriented cycle.
bool SinksFirst(const Quiver& q, std::array<int, kVectorSize>& order) {
    const int n = q.m_vertexCount;
    // Arrows counted per pair of vertices once, so that placing a vertex costs n steps rather
    // than a scan of every arrow slot (the path counts run once per vertex).
    std::array<std::array<int, kVectorSize>, kVectorSize> count{};
    std::array<int, kVectorSize> pendingHeads{};
    for (int i = 0; i < n; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && q.m_arrows[i][s] >= 0; ++s) {
            ++count[i][q.m_arrows[i][s]];
            ++pendingHeads[i];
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

}  // namespace

Quiver::Quiver() {
    for (auto& row : m_arrows) {
        row.fill(-1);
    }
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
    for (int s = 0; s < kMaxArrowsPerVertex && m_arrows[head][s] >= 0; ++s) {
        if (m_arrows[head][s] == tail) {
            return false;
        }
    }
    if (m_vertexList) {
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
    int count = 0;
    while (count < kMaxArrowsPerVertex && m_arrows[vertex][count] >= 0) {
        ++count;
    }
    return count;
}

namespace {

// At most 30 + 30*300 products of 32-bit entries: always exact in 128 bits.
Wide EulerFormWide(const Quiver& q, const DimensionVector& a, const DimensionVector& b) {
    Wide sum = 0;
    for (int i = 0; i < q.m_vertexCount; ++i) {
        sum += Wide{a[i]} * b[i];
        for (int s = 0; s < kMaxArrowsPerVertex && q.m_arrows[i][s] >= 0; ++s) {
            sum -= Wide{a[i]} * b[q.m_arrows[i][s]];
        }
    }
    return sum;
}

}  // namespace

std::optional<std::int64_t> Quiver::EulerFormExact(const DimensionVector& a,
                                                   const DimensionVector& b) const {
    const Wide sum = EulerFormWide(*this, a, b);
    if (sum < INT64_MIN || sum > INT64_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(sum);
}

std::int64_t Quiver::EulerForm(const DimensionVector& a, const DimensionVector& b) const {
    const Wide sum = EulerFormWide(*this, a, b);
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
    std::array<int, kVectorSize> order{};
    if (!SinksFirst(*this, order)) {
        return false;
    }
    // Tails come after heads in `order`, so walk it backwards: every vertex is final before
    // its count is passed along its arrows.
    std::array<std::int64_t, kVectorSize> paths{};
    paths[vertex] = 1;
    for (int k = m_vertexCount - 1; k >= 0; --k) {
        const int i = order[k];
        if (!FitsEntry(paths[i])) {
            return false;
        }
        for (int s = 0; s < kMaxArrowsPerVertex && m_arrows[i][s] >= 0; ++s) {
            paths[m_arrows[i][s]] += paths[i];
        }
    }
    for (int j = 0; j < m_vertexCount; ++j) {
        out[j] = static_cast<int>(paths[j]);
    }
    return true;
}

bool Quiver::PathsTo(int vertex, DimensionVector& out) const {
    std::array<int, kVectorSize> order{};
    if (!SinksFirst(*this, order)) {
        return false;
    }
    std::array<std::int64_t, kVectorSize> paths{};
    paths[vertex] = 1;
    for (int k = 0; k < m_vertexCount; ++k) {
        const int i = order[k];
        for (int s = 0; s < kMaxArrowsPerVertex && m_arrows[i][s] >= 0; ++s) {
            paths[i] += paths[m_arrows[i][s]];  // heads are final: they come earlier
        }
        if (!FitsEntry(paths[i])) {
            return false;
        }
    }
    for (int j = 0; j < m_vertexCount; ++j) {
        out[j] = static_cast<int>(paths[j]);
    }
    return true;
}

bool Quiver::BuildVertexOrder(int extraTail, int extraHead,
                              std::unique_ptr<IndexNode>& order) const {
    order.reset();
    std::unique_ptr<IndexNode>* tail = &order;
    std::array<bool, kVectorSize> placed{};
    for (int step = 0; step < m_vertexCount; ++step) {
        int next = -1;
        for (int i = 0; i < m_vertexCount && next < 0; ++i) {
            if (placed[i] || (i == extraTail && !placed[extraHead])) {
                continue;
            }
            bool headsPlaced = true;
            for (int s = 0; s < kMaxArrowsPerVertex && m_arrows[i][s] >= 0 && headsPlaced; ++s) {
                headsPlaced = placed[m_arrows[i][s]];
            }
            if (headsPlaced) {
                next = i;
            }
        }
        if (next < 0) {
            order.reset();
            return false;
        }
        placed[next] = true;
        tail = AppendIndex(tail, next);
    }
    return true;
}
