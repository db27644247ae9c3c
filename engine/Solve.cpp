#include <cmath>
#include <cstdint>

#include "engine/Decomposition.h"
#include "engine/Elimination.h"
#include "engine/ExactSolve.h"

namespace {

int Clamp(int value) {
    return value < 0 ? 0 : (value > kVectorSize ? kVectorSize : value);
}

}  // namespace

// The double elimination cannot be trusted to refuse: near-singular systems with large entries
// leave pivots of pure rounding noise. Its refusals are checked exactly, and overturned only where
// exact arithmetic proves a whole solution or dependent vectors.
SolveResult Decomposition::Confirm(SolveResult refusal, const DimensionVector& rest) {
    std::array<int, kVectorSize> whole{};
    switch (SolveExactly(m_vectors, Clamp(m_vectorCount), Clamp(m_vertexCount), rest, whole)) {
        case ExactSolution::Whole:
            for (int i = 0; i < Clamp(m_vectorCount); ++i) {
                m_multiplicities[i] = whole[i];
            }
            return SolveResult::Solved;
        case ExactSolution::Dependent:
            return SolveResult::Underdetermined;
        case ExactSolution::Inconsistent:
        case ExactSolution::NotWhole:
            break;
    }
    return refusal;
}

SolveResult Decomposition::Solve(const DimensionVector& rest) {
    const int n = Clamp(m_vertexCount);
    const int k = Clamp(m_vectorCount);
    std::array<int, kVectorSize> columns{};
    for (int i = 0; i < k; ++i) {
        columns[i] = i;
    }
    Elimination elimination;
    if (!elimination.Factor(m_vectors, columns.data(), k, n)) {
        return SolveResult::Underdetermined;
    }
    std::array<double, kVectorSize> b{};
    for (int j = 0; j < n; ++j) {
        b[j] = rest[j];
    }
    std::array<double, kVectorSize> x{};
    if (!elimination.Apply(b, x)) {
        return Confirm(SolveResult::Inconsistent, rest);
    }
    std::array<int, kVectorSize> whole{};
    for (int i = 0; i < k; ++i) {
        // The negated tests also reject NaN; the upper bound keeps the conversion defined (a
        // larger multiplicity could not be stored anyway).
        if (!(x[i] >= -0.01) || !(x[i] <= INT32_MAX)) {
            return Confirm(SolveResult::Rejected, rest);
        }
        whole[i] = static_cast<int>(std::trunc(x[i] + 0.01));
        if (std::fabs(x[i] - whole[i]) > 0.01) {
            return Confirm(SolveResult::Rejected, rest);
        }
    }
    // The tolerance alone would accept a solution such as 100/101 as 1, and rounding errors can
    // hide an inconsistency: the integers must reproduce the rest exactly.
    for (int j = 0; j < n; ++j) {
        __int128 sum = 0;
        for (int i = 0; i < k; ++i) {
            sum += static_cast<__int128>(whole[i]) * m_vectors[i][j];
        }
        if (sum != rest[j]) {
            return Confirm(SolveResult::Rejected, rest);
        }
    }
    for (int i = 0; i < k; ++i) {
        m_multiplicities[i] = whole[i];
    }
    return SolveResult::Solved;
}
