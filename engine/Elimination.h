#pragma once

#include <array>

#include "engine/DimensionVector.h"

// Gaussian elimination of the system "sum over the chosen vectors c of x_c * v_c = b" (one
// equation per vertex) in double precision, split into factoring the vectors and solving for a
// right side. Together they perform exactly the operations of one elimination of the augmented
// matrix, in the same order, so the results are bit for bit the same. The pivot of a column is
// its non-zero entry of smallest absolute value, the lowest row among equals.
class Elimination {
public:
    // Factors the vectors named by columns[0..count-1] on n equations. False when some column
    // gets no pivot (an entry compared with 0.0 exactly): the vectors are dependent, or count > n.
    bool Factor(const std::array<DimensionVector, kVectorSize>& vectors, const int* columns,
                int count, int n);

    // x[0..count-1] for the right side b[0..n-1] after a successful Factor. False when an
    // equation that got no pivot is left with a right side of absolute value above 0.01.
    bool Apply(std::array<double, kVectorSize> b, std::array<double, kVectorSize>& x) const;

private:
    int m_n = 0;
    int m_count = 0;
    std::array<int, kVectorSize> m_pivotRow{};
    // Left uninitialised: Factor writes every entry that it and Apply read, and the 15 KB would
    // otherwise be cleared on every solve.
    std::array<std::array<double, kVectorSize>, kVectorSize> m_matrix;  // upper triangle
    std::array<std::array<double, kVectorSize>, kVectorSize> m_factor;  // [row][column]
};
