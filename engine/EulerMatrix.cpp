#include "engine/EulerMatrix.h"

#include "engine/Quiver.h"

EulerMatrix::EulerMatrix(const Quiver& q) : m_n(q.m_vertexCount) {
    std::array<std::array<int, kVectorSize>, kVectorSize> count{};
    for (int i = 0; i < m_n; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && q.m_arrows[i][s] >= 0; ++s) {
            ++count[i][q.m_arrows[i][s]];
        }
    }
    for (int i = 0; i < m_n; ++i) {
        for (int j = 0; j < m_n; ++j) {
            if (count[i][j] != 0) {
                m_heads[i][m_headCount[i]] = j;
                m_arrows[i][m_headCount[i]++] = count[i][j];
            }
        }
    }
}

__int128 EulerMatrix::operator()(const DimensionVector& a, const DimensionVector& b) const {
    __int128 sum = 0;
    for (int i = 0; i < m_n; ++i) {
        if (a[i] == 0) {
            continue;
        }
        __int128 row = b[i];
        for (int h = 0; h < m_headCount[i]; ++h) {
            row -= static_cast<__int128>(m_arrows[i][h]) * b[m_heads[i][h]];
        }
        sum += a[i] * row;
    }
    return sum;
}

std::optional<std::int64_t> EulerMatrix::Value(const DimensionVector& a,
                                               const DimensionVector& b) const {
    const __int128 sum = (*this)(a, b);
    if (sum < INT64_MIN || sum > INT64_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(sum);
}
