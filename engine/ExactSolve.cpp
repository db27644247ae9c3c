#include "engine/ExactSolve.h"

#include <utility>

#include "engine/ExactInteger.h"

ExactSolution SolveExactly(const std::array<DimensionVector, kVectorSize>& vectors, int k, int n,
                           const DimensionVector& rest, std::array<int, kVectorSize>& solution) {
    if (k > n) {
        return ExactSolution::Dependent;
    }
    if (k == 0) {
        for (int j = 0; j < n; ++j) {
            if (rest[j] != 0) {
                return ExactSolution::Inconsistent;
            }
        }
        return ExactSolution::Whole;
    }
    // The augmented matrix, one row per equation: columns 0..k-1 the vectors, column k the rest.
    std::array<std::array<ExactInteger, kVectorSize + 1>, kVectorSize> m;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < k; ++i) {
            m[j][i] = vectors[i][j];
        }
        m[j][k] = rest[j];
    }
    // Bareiss: after step p every entry below row p is a minor of the matrix, and the division by
    // the previous pivot is exact.
    ExactInteger previous = 1;
    for (int p = 0; p < k; ++p) {
        int row = p;
        while (row < n && m[row][p] == 0) {
            ++row;
        }
        if (row == n) {
            return ExactSolution::Dependent;
        }
        std::swap(m[p], m[row]);
        for (int j = p + 1; j < n; ++j) {
            for (int i = p + 1; i <= k; ++i) {
                ExactInteger value = m[p][p] * m[j][i];
                value.SubtractProduct(m[j][p], m[p][i]);
                m[j][i] = ExactQuotient(value, previous);
            }
            m[j][p] = 0;
        }
        previous = m[p][p];
    }
    for (int j = k; j < n; ++j) {
        if (m[j][k] != 0) {
            return ExactSolution::Inconsistent;
        }
    }
    // Back substitution in y = det * x, whose entries are integers (Cramer's rule); det is the
    // last pivot, the determinant of the permuted square system.
    const ExactInteger det = m[k - 1][k - 1];
    std::array<ExactInteger, kVectorSize> y;
    for (int p = k - 1; p >= 0; --p) {
        ExactInteger value = det * m[p][k];
        for (int i = p + 1; i < k; ++i) {
            value.SubtractProduct(m[p][i], y[i]);
        }
        y[p] = ExactQuotient(value, m[p][p]);
    }
    std::array<int, kVectorSize> whole{};
    for (int i = 0; i < k; ++i) {
        if (!Divides(det, y[i])) {
            return ExactSolution::NotWhole;
        }
        const ExactInteger x = ExactQuotient(y[i], det);
        if (x < 0 || x > INT32_MAX) {
            return ExactSolution::NotWhole;
        }
        whole[i] = static_cast<int>(x.Small());
    }
    for (int i = 0; i < k; ++i) {
        solution[i] = whole[i];
    }
    return ExactSolution::Whole;
}
