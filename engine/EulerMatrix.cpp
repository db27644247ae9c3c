#include "engine/EulerMatrix.h"

#include <bit>

#include "engine/CheckedArithmetic.h"
#include "engine/Quiver.h"

EulerMatrix::EulerMatrix(const Quiver& q) : m_n(q.m_vertexCount) {
    std::array<std::array<int, kVectorSize>, kVectorSize> count{};
    for (int i = 0; i < m_n; ++i) {
        for (int s = 0; s < kMaxArrowsPerVertex && q.m_arrows[i][s] >= 0; ++s) {
            ++count[i][q.m_arrows[i][s]];
        }
    }
    m_count = count;
    for (int i = 0; i < m_n; ++i) {
        for (int j = 0; j < m_n; ++j) {
            if (count[i][j] != 0) {
                m_heads[i][m_headCount[i]] = j;
                m_arrows[i][m_headCount[i]++] = count[i][j];
            }
        }
    }
}

namespace {

// <a, b> in 64 bits: a row b[i] - sum of arrows times b[head] holds at most 301 entries of 32 bits
// and always fits; false as soon as a product or partial sum would not.
bool Form64(int n, const std::array<int, kVectorSize>& headCount,
            const std::array<std::array<int, kVectorSize>, kVectorSize>& heads,
            const std::array<std::array<int, kVectorSize>, kVectorSize>& arrows,
            const DimensionVector& a, const DimensionVector& b, std::int64_t& out) {
    std::int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        if (a[i] == 0) {
            continue;
        }
        std::int64_t row = b[i];
        for (int h = 0; h < headCount[i]; ++h) {
            row -= static_cast<std::int64_t>(arrows[i][h]) * b[heads[i][h]];
        }
        if (!AddProduct(sum, a[i], row)) {
            return false;
        }
    }
    out = sum;
    return true;
}

}  // namespace

__int128 EulerMatrix::operator()(const DimensionVector& a, const DimensionVector& b) const {
    std::int64_t fast = 0;
    if (Form64(m_n, m_headCount, m_heads, m_arrows, a, b, fast)) {
        return fast;
    }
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

__int128 EulerMatrix::Form(const DimensionVector& a, Support support,
                           const DimensionVector& b) const {
    // The same sums as above, over the bits of the support only.
    const auto row = [&](int i) {
        std::int64_t value = b[i];
        for (int h = 0; h < m_headCount[i]; ++h) {
            value -= static_cast<std::int64_t>(m_arrows[i][h]) * b[m_heads[i][h]];
        }
        return value;
    };
    std::int64_t sum = 0;
    bool narrow = true;
    for (Support rest = support; rest != 0 && narrow; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        std::int64_t term = 0;
        narrow = !__builtin_mul_overflow(std::int64_t{a[i]}, row(i), &term) &&
                 !__builtin_add_overflow(sum, term, &sum);
    }
    if (narrow) {
        return sum;
    }
    __int128 wide = 0;
    for (Support rest = support; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        wide += static_cast<__int128>(a[i]) * row(i);
    }
    return wide;
}

void EulerMatrix::AllForms(const std::array<DimensionVector, kVectorSize>& v, int count,
                           Forms& forms) const {
    // image[y][i] = v[y][i] - sum of arrows times v[y][head]: at most 301 entries of 32 bits.
    std::array<std::array<std::int64_t, kVectorSize>, kVectorSize> image{};
    for (int y = 0; y < count; ++y) {
        for (int i = 0; i < m_n; ++i) {
            std::int64_t row = v[y][i];
            for (int h = 0; h < m_headCount[i]; ++h) {
                row -= static_cast<std::int64_t>(m_arrows[i][h]) * v[y][m_heads[i][h]];
            }
            image[y][i] = row;
        }
    }
    for (int x = 0; x < count; ++x) {
        for (int y = 0; y < count; ++y) {
            __int128 sum = 0;
            for (int i = 0; i < m_n; ++i) {
                sum += static_cast<__int128>(v[x][i]) * image[y][i];
            }
            forms[x][y] = sum;
        }
    }
}

void EulerMatrix::ImageOf(const DimensionVector& b, Support support, Image& image) const {
    // image = b - count * b, column by column over the support of b.
    for (int i = 0; i < m_n; ++i) {
        image[i] = b[i];
    }
    for (Support rest = support; rest != 0; rest &= rest - 1) {
        const int j = std::countr_zero(rest);
        const std::int64_t entry = b[j];
        for (int i = 0; i < m_n; ++i) {
            image[i] -= static_cast<std::int64_t>(m_count[i][j]) * entry;
        }
    }
}

__int128 EulerMatrix::Dot(const DimensionVector& a, Support support, const Image& image) {
    __int128 sum = 0;
    for (Support rest = support; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        sum += static_cast<__int128>(a[i]) * image[i];
    }
    return sum;
}
