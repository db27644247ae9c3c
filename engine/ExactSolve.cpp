#include "engine/ExactSolve.h"

#include <utility>

namespace {

// The augmented matrix, one row per equation: columns 0..k-1 the vectors, column k the rest.
using Augmented = std::array<std::array<ExactInteger, kVectorSize + 1>, kVectorSize>;

// Decides the system held in m (destroyed on the way); for Whole, x[0..k-1] holds the solution,
// non-negative whatever its size.
ExactSolution Solve(Augmented& m, int k, int n, std::array<ExactInteger, kVectorSize>& x) {
    if (k > n) {
        return ExactSolution::Dependent;
    }
    if (k == 0) {
        for (int j = 0; j < n; ++j) {
            if (m[j][k] != 0) {
                return ExactSolution::Inconsistent;
            }
        }
        return ExactSolution::Whole;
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
    for (int i = 0; i < k; ++i) {
        if (!Divides(det, y[i])) {
            return ExactSolution::NotWhole;
        }
        x[i] = ExactQuotient(y[i], det);
        if (x[i] < 0) {
            return ExactSolution::NotWhole;
        }
    }
    return ExactSolution::Whole;
}

}  // namespace

ExactSolution SolveExactly(const std::vector<ExactVector>& vectors, int n, const ExactVector& rest,
                           ExactVector& solution) {
    const int k = static_cast<int>(vectors.size());
    if (k > n) {
        return ExactSolution::Dependent;
    }
    Augmented m;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < k; ++i) {
            m[j][i] = vectors[i][j];
        }
        m[j][k] = rest[j];
    }
    std::array<ExactInteger, kVectorSize> x;
    const ExactSolution outcome = Solve(m, k, n, x);
    if (outcome == ExactSolution::Whole) {
        solution = ExactVector{};
        for (int i = 0; i < k; ++i) {
            solution[i] = std::move(x[i]);
        }
    }
    return outcome;
}

ExactSolution SolveExactly(const std::array<DimensionVector, kVectorSize>& vectors, int k, int n,
                           const DimensionVector& rest, std::array<int, kVectorSize>& solution) {
    std::vector<ExactVector> exact;
    for (int i = 0; i < k; ++i) {
        exact.push_back(ExactOf(vectors[i]));
    }
    ExactVector x;
    const ExactSolution outcome = SolveExactly(exact, n, ExactOf(rest), x);
    if (outcome != ExactSolution::Whole) {
        return outcome;
    }
    for (int i = 0; i < k; ++i) {
        if (x[i] > INT32_MAX) {
            return ExactSolution::NotWhole;
        }
    }
    for (int i = 0; i < k; ++i) {
        solution[i] = static_cast<int>(x[i].Small());
    }
    return ExactSolution::Whole;
}
