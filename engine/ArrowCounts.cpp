#include "engine/ArrowCounts.h"

#include "engine/Quiver.h"

ArrowCounts ArrowCounts::Of(Quiver& q) {
    ArrowCounts counts;
    counts.m_n = q.m_vertexCount;
    std::array<std::array<long, kVectorSize>, kVectorSize> small{};
    for (int i = 0; i < counts.m_n; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && q.m_arrows[i][s] >= 0; ++s) {
            ++small[i][q.m_arrows[i][s]];
        }
        for (int j = 0; j < counts.m_n; ++j) {
            counts.m_count[i][j] = small[i][j];
        }
    }
    if (!q.m_vertexList && counts.m_n > 0 && !q.BuildVertexOrder(-1, -1, q.m_vertexList)) {
        return counts;
    }
    for (const IndexNode* node = q.m_vertexList.get(); node; node = node->m_next.get()) {
        counts.m_order.push_back(node->m_index);
    }
    return counts;
}

bool ArrowCounts::OrderSinksFirst() {
    m_order.clear();
    std::array<bool, kVectorSize> placed{};
    while (static_cast<int>(m_order.size()) < m_n) {
        int next = -1;
        for (int i = 0; i < m_n && next < 0; ++i) {
            bool free = !placed[i];
            for (int j = 0; j < m_n && free; ++j) {
                free = placed[j] || m_count[i][j] == 0;
            }
            next = free ? i : -1;
        }
        if (next < 0) {
            m_order.clear();
            return false;
        }
        placed[next] = true;
        m_order.push_back(next);
    }
    return true;
}

BigVector ArrowCounts::Image(const BigVector& b) const {
    BigVector image{};
    for (int i = 0; i < m_n; ++i) {
        image[i] = b[i];
        for (int j = 0; j < m_n; ++j) {
            if (m_count[i][j] != 0 && b[j] != 0) {
                image[i] -= m_count[i][j] * b[j];
            }
        }
    }
    return image;
}

BigInteger ArrowCounts::Dot(const BigVector& a, const BigVector& image) const {
    BigInteger sum = 0;
    for (int i = 0; i < m_n; ++i) {
        if (a[i] != 0) {
            sum += a[i] * image[i];
        }
    }
    return sum;
}

BigInteger ArrowCounts::Form(const BigVector& a, const BigVector& b) const {
    return Dot(a, Image(b));
}
