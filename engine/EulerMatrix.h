#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/DimensionVector.h"

class Quiver;

// The Euler form of one quiver for the calculations that evaluate many forms on it: the arrows are
// counted once per pair of vertices, so one form costs a step per vertex and per pair joined by
// arrows instead of a walk over up to 9000 arrow slots. The quiver must not change while the
// matrix is in use.
class EulerMatrix {
public:
    explicit EulerMatrix(const Quiver& q);

    // <a, b> exactly, for any 32-bit entries (at most 31 * 31 * 300 products).
    __int128 operator()(const DimensionVector& a, const DimensionVector& b) const;

    // <a, b>, or nothing when it does not fit 64 bits.
    std::optional<std::int64_t> Value(const DimensionVector& a, const DimensionVector& b) const;

    // <a, b> exactly for callers that keep track of where their vectors are not 0: bit i of
    // `support` must be set for every vertex i < n with a[i] != 0 (more bits do no harm), and
    // only those vertices cost a step.
    using Support = std::uint32_t;
    __int128 Form(const DimensionVector& a, Support support, const DimensionVector& b) const;

    // image[i] := b[i] - sum over arrows i->j of b[j], for i < n (entries from n on are left
    // alone): then <a, b> = sum of a[i]*image[i], one product per vertex. Exact for 32-bit
    // entries: at most 301 terms of 32 bits.
    // Only entries in `support` (where b is not 0) take a step; a unit vector's image is a column
    // of the matrix, kept from the start.
    using Image = std::array<std::int64_t, kVectorSize>;
    void ImageOf(const DimensionVector& b, Support support, Image& image) const;

    // <a, b> from the image of b, over the support of a.
    static __int128 Dot(const DimensionVector& a, Support support, const Image& image);

    // forms[x][y] := <v[x], v[y]> exactly for x, y < count, for the calculations that need every
    // form among a list: each vector's image under the arrows is found once, after which a form
    // costs one product per vertex.
    using Forms = std::array<std::array<__int128, kVectorSize>, kVectorSize>;
    void AllForms(const std::array<DimensionVector, kVectorSize>& v, int count, Forms& forms) const;

private:
    int m_n = 0;
    std::array<int, kVectorSize> m_headCount{};                        // heads of vertex i
    std::array<std::array<int, kVectorSize>, kVectorSize> m_heads{};   // [i][h]: the head
    std::array<std::array<int, kVectorSize>, kVectorSize> m_arrows{};  // [i][h]: arrows to it
    std::array<std::array<int, kVectorSize>, kVectorSize> m_count{};   // [i][j]: arrows i->j
};
