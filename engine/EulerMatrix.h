#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/DimensionVector.h"

class Quiver;

// The Euler form of one quiver, the one implementation every calculation on 32-bit vectors uses:
// the arrows are counted once per pair of vertices, b's image under the arrows is
// image[i] = b[i] - sum over arrows i->j of b[j], and <a, b> = sum of a[i]*image[i]. Callers that
// pair one vector with many keep its image, so that a form is one product per vertex. Exact for
// 32-bit entries: an image entry has at most 301 terms of 32 bits. The quiver must not change
// while the matrix is in use.
class EulerMatrix {
public:
    explicit EulerMatrix(const Quiver& q);

    // <a, b> exactly, for any 32-bit entries.
    __int128 operator()(const DimensionVector& a, const DimensionVector& b) const;

    // <v, v> exactly, the same as (*this)(v, v) in a sum over the pairs of v's support only (the
    // Tits form of a summand, asked for once per summand).
    __int128 Square(const DimensionVector& v) const;

    // <a, b>, or nothing when it does not fit 64 bits.
    std::optional<std::int64_t> Value(const DimensionVector& a, const DimensionVector& b) const;
    // A form found in 128 bits, or nothing when it does not fit 64 bits.
    static std::optional<std::int64_t> InWord(__int128 form);

    // Bit i set for every vertex i < n where the vector is not 0; only those vertices take a step
    // below (more bits do no harm).
    using Support = std::uint32_t;
    Support SupportOf(const DimensionVector& v) const;
    Support SupportOf(const std::array<std::int64_t, kVectorSize>& image) const;

    // The image of b (entries 0..n-1; later entries are left alone), from the support of b; a
    // unit vector's image is a column of the count matrix.
    using Image = std::array<std::int64_t, kVectorSize>;
    void ImageOf(const DimensionVector& b, Support support, Image& image) const;

    // The coimage of a (entries 0..n-1), coimage[j] = a[j] - sum over arrows i->j of a[i], from
    // the support of a: then <a, b> = Dot(b, SupportOf(b), coimage), for callers that pair one a
    // with many b.
    void CoimageOf(const DimensionVector& a, Support support, Image& coimage) const;

    // <a, b> from the image of b, over the support of a (or of the image: the other terms have a
    // 0 factor).
    static __int128 Dot(const DimensionVector& a, Support support, const Image& image);

    // The quiver's vertices and its arrows i->j, as counted here (for callers that need the
    // counts in another form without walking the arrows again).
    int VertexCount() const { return m_n; }
    int Count(int i, int j) const { return m_count[i][j]; }

private:
    int m_n = 0;
    // [i][j]: arrows i->j. Only the rows of the n vertices are written (whole, so that a support
    // with more bits reads zeros): zeroing all 31 was most of a small quiver's matrix.
    std::array<std::array<int, kVectorSize>, kVectorSize> m_count;
};
