#include "engine/EulerMatrix.h"

#include <bit>

#include "engine/Quiver.h"
#include "engine/WordProduct.h"

EulerMatrix::EulerMatrix(const Quiver& q) : m_n(q.m_vertexCount) {
    for (int i = 0; i < m_n; ++i) {
        m_count[i].fill(0);
        for (const int head : q.Heads(i)) {
            ++m_count[i][head];
        }
    }
}

EulerMatrix::Support EulerMatrix::SupportOf(const DimensionVector& v) const {
    Support support = 0;
    for (int e = 0; e < m_n; ++e) {
        support |= static_cast<Support>(v[e] != 0) << e;
    }
    return support;
}

EulerMatrix::Support EulerMatrix::SupportOf(
    const std::array<std::int64_t, kVectorSize>& image) const {
    Support support = 0;
    for (int e = 0; e < m_n; ++e) {
        support |= static_cast<Support>(image[e] != 0) << e;
    }
    return support;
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

void EulerMatrix::CoimageOf(const DimensionVector& a, Support support, Image& coimage) const {
    // coimage = a - a * count, row by row over the support of a.
    for (int j = 0; j < m_n; ++j) {
        coimage[j] = a[j];
    }
    for (Support rest = support; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        const std::int64_t entry = a[i];
        for (int j = 0; j < m_n; ++j) {
            coimage[j] -= static_cast<std::int64_t>(m_count[i][j]) * entry;
        }
    }
}

__int128 EulerMatrix::Dot(const DimensionVector& a, Support support, const Image& image) {
    __int128 sum = 0;
    for (Support rest = support; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        sum += ProductInWideWord(a[i], image[i]);
    }
    return sum;
}

__int128 EulerMatrix::operator()(const DimensionVector& a, const DimensionVector& b) const {
    Image image;
    ImageOf(b, SupportOf(b), image);
    return Dot(a, SupportOf(a), image);
}

__int128 EulerMatrix::Square(const DimensionVector& v) const {
    const Support support = SupportOf(v);
    __int128 sum = 0;
    for (Support rows = support; rows != 0; rows &= rows - 1) {
        const int i = std::countr_zero(rows);
        std::int64_t image = v[i];
        for (Support columns = support; columns != 0; columns &= columns - 1) {
            const int j = std::countr_zero(columns);
            image -= static_cast<std::int64_t>(m_count[i][j]) * v[j];
        }
        sum += static_cast<__int128>(v[i]) * image;
    }
    return sum;
}

std::optional<std::int64_t> EulerMatrix::Value(const DimensionVector& a,
                                               const DimensionVector& b) const {
    return InWord((*this)(a, b));
}

std::optional<std::int64_t> EulerMatrix::InWord(__int128 form) {
    if (form < INT64_MIN || form > INT64_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(form);
}
