#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Decomposition.h"
#include "engine/Elimination.h"
#include "engine/ExactSolve.h"

// Why the search looks the way it does: a depth-first search that subtracts one vector per level
// and tries every vector from index 0 again at each level reaches depth "sum of the rest" and
// takes exponential time, so seven-digit rests would crash or freeze it. Its answer is simple to
// state, though: it keeps the first vector whose removal leaves a solvable rest, which is the
// combination with the most of vector 0, then the most of vector 1, and so on (the
// lexicographically largest coefficient list). This search finds that same combination by
// choosing the coefficient of each vector in turn, largest first, so its depth is the number of
// vectors (at most 31). The vectors at the end that are linearly independent have at most one
// solution for a given rest, which is computed instead of searched for: in double precision,
// and in exact arithmetic wherever a proven bound on the rounding error cannot exclude a whole
// solution the double one missed.

namespace {

using Wide = __int128;
using Rest = std::array<std::int64_t, kVectorSize>;
using Mask = std::uint32_t;  // one bit per vertex

// A prime for the independence test: a set of vectors independent modulo p is independent.
constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;

constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon() / 2;

// A bound on the relative rounding error of a sum of `terms` products of doubles: the computed
// sum differs from the exact one by at most this times the sum of the absolute terms.
double SumErrorFactor(int terms) {
    const double nu = terms * kUnitRoundoff;
    return nu / (1 - nu);
}

// Slack on bounds that are themselves computed in double: far above their few rounding errors.
constexpr double kSlack = 1.0001;

std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(a) * b % kPrime);
}

std::uint64_t PowMod(std::uint64_t base, std::uint64_t exponent) {
    std::uint64_t result = 1;
    for (; exponent; exponent >>= 1, base = MulMod(base, base)) {
        if (exponent & 1) {
            result = MulMod(result, base);
        }
    }
    return result;
}

class CombinationSearch {
public:
    CombinationSearch(const Decomposition& d, int n) : m_d(d), m_n(n) {
        const int k = d.m_vectorCount < 0
                          ? 0
                          : (d.m_vectorCount > kVectorSize ? kVectorSize : d.m_vectorCount);
        for (int i = 0; i < k; ++i) {
            if (Usable(d.m_vectors[i])) {
                m_active[m_activeCount++] = i;
            }
        }
        m_tail = IndependentTail();
        while (m_tail < m_activeCount && !FactorTail()) {
            ++m_tail;  // rounding hid the independence: search one more vector
        }
        m_tailCount = m_activeCount - m_tail;
        Mask later = 0;
        for (int level = m_activeCount - 1; level >= 0; --level) {
            const Mask own = Support(d.m_vectors[m_active[level]]);
            m_soleCover[level] = own & ~later;
            later |= own;
            m_cover[level] = later;
        }
    }

    // Fills counts[i] with the number of times vector i is taken.
    SearchOutcome Run(const Rest& rest, std::array<std::int64_t, kVectorSize>& counts) {
        if (Explore(0, rest)) {
            counts = m_counts;
            return SearchOutcome::Found;
        }
        return m_gaveUp ? SearchOutcome::GaveUp : SearchOutcome::NotFound;
    }

private:
    // Zero vectors would be taken forever, and vectors with a negative entry break the bound
    // on how often a vector fits; neither is ever taken.
    bool Usable(const DimensionVector& v) const {
        bool nonZero = false;
        for (int j = 0; j < m_n; ++j) {
            if (v[j] < 0) {
                return false;
            }
            nonZero = nonZero || v[j] > 0;
        }
        return nonZero;
    }

    Mask Support(const DimensionVector& v) const {
        Mask mask = 0;
        for (int j = 0; j < m_n; ++j) {
            if (v[j] > 0) {
                mask |= Mask{1} << j;
            }
        }
        return mask;
    }

    // The first level from which the remaining vectors are linearly independent: the vectors
    // are added from the last one backwards to an echelon basis modulo a prime, until one of
    // them depends on those after it. The last s vectors are independent on the vertices
    // m_leads[0..s-1] alone, modulo p and so also over the integers.
    int IndependentTail() {
        std::array<std::array<std::uint64_t, kVectorSize>, kVectorSize> basis{};
        std::array<int, kVectorSize>& lead = m_leads;
        int size = 0;
        for (int level = m_activeCount - 1; level >= 0; --level) {
            std::array<std::uint64_t, kVectorSize> v{};
            for (int j = 0; j < m_n; ++j) {
                v[j] = static_cast<std::uint64_t>(m_d.m_vectors[m_active[level]][j]) % kPrime;
            }
            for (int b = 0; b < size; ++b) {
                const std::uint64_t f = v[lead[b]];
                for (int j = 0; f && j < m_n; ++j) {
                    v[j] = (v[j] + kPrime - MulMod(f, basis[b][j])) % kPrime;
                }
            }
            int pivot = 0;
            while (pivot < m_n && v[pivot] == 0) {
                ++pivot;
            }
            if (pivot == m_n) {
                return level + 1;
            }
            const std::uint64_t inverse = PowMod(v[pivot], kPrime - 2);
            for (int j = 0; j < m_n; ++j) {
                v[j] = MulMod(v[j], inverse);
            }
            // Keep the basis reduced at the new pivot so that later reductions stay one pass.
            for (int b = 0; b < size; ++b) {
                const std::uint64_t f = basis[b][pivot];
                for (int j = 0; f && j < m_n; ++j) {
                    basis[b][j] = (basis[b][j] + kPrime - MulMod(f, v[j])) % kPrime;
                }
            }
            basis[size] = v;
            lead[size++] = pivot;
        }
        return 0;
    }

    // The tail on its own vertices m_leads[0..count-1] is a square system S with an exact
    // inverse; it is factored in double once, and its other vertices are only checked.
    bool FactorTail() {
        m_tailCount = m_activeCount - m_tail;
        m_squareNorm = 0;
        std::array<double, kVectorSize> rowSums{};
        std::array<int, kVectorSize> columns{};
        for (int t = 0; t < m_tailCount; ++t) {
            const DimensionVector& v = m_d.m_vectors[m_active[m_tail + t]];
            m_tailVectors[t] = v;
            for (int r = 0; r < m_tailCount; ++r) {
                m_square[t][r] = v[m_leads[r]];
                rowSums[r] += m_square[t][r];
            }
            columns[t] = t;
        }
        for (int r = 0; r < m_tailCount; ++r) {
            m_squareNorm = rowSums[r] > m_squareNorm ? rowSums[r] : m_squareNorm;
        }
        m_inverseBound = -1;
        return m_tailSolver.Factor(m_square, columns.data(), m_tailCount, m_tailCount,
                                   Elimination::Pivot::Largest);
    }

    // An upper bound on the row-sum norm of the exact inverse of S, infinite where the double
    // factors cannot prove one. With R the inverse computed from the factors and E = I - RS of
    // norm a < 1, S^-1 = (I - E)^-1 R has norm at most |R| / (1 - a). Computed when first needed.
    double InverseBound() {
        if (m_inverseBound >= 0) {
            return m_inverseBound;
        }
        const int k = m_tailCount;
        std::array<std::array<double, kVectorSize>, kVectorSize> inverse{};  // [column][row]
        for (int c = 0; c < k; ++c) {
            std::array<double, kVectorSize> unit{};
            unit[c] = 1.0;
            m_tailSolver.Apply(unit, inverse[c]);
        }
        const double error = SumErrorFactor(k + 2);
        double a = 0;
        double norm = 0;
        for (int i = 0; i < k; ++i) {
            double rowA = 0;
            double rowNorm = 0;
            for (int c = 0; c < k; ++c) {
                double entry = i == c ? 1.0 : 0.0;
                double size = 1.0;
                for (int j = 0; j < k; ++j) {
                    entry -= inverse[j][i] * m_square[c][j];
                    size += std::fabs(inverse[j][i]) * m_square[c][j];
                }
                rowA += std::fabs(entry) + error * size;
                rowNorm += std::fabs(inverse[c][i]);
            }
            a = rowA > a ? rowA : a;
            norm = rowNorm > norm ? rowNorm : norm;
        }
        a *= kSlack;
        m_inverseBound =
            a < 0.5 ? kSlack * norm / (1 - a) : std::numeric_limits<double>::infinity();
        return m_inverseBound;
    }

    Mask Positive(const Rest& rest) const {
        Mask mask = 0;
        for (int j = 0; j < m_n; ++j) {
            if (rest[j] > 0) {
                mask |= Mask{1} << j;
            }
        }
        return mask;
    }

    bool Explore(int level, const Rest& rest) {
        if (level == m_tail) {
            return SolveTail(rest);
        }
        if ((Positive(rest) & ~m_cover[level]) != 0) {
            return false;  // some vertex still needed is in none of the remaining vectors
        }
        const int index = m_active[level];
        const DimensionVector& v = m_d.m_vectors[index];
        // How often the vector fits, and the only count possible when it is the last vector
        // that reaches some vertex.
        std::int64_t most = INT64_MAX;
        std::int64_t forced = -1;
        for (int j = 0; j < m_n; ++j) {
            if (v[j] <= 0) {
                continue;
            }
            const std::int64_t fits = rest[j] / v[j];
            most = fits < most ? fits : most;
            if (m_soleCover[level] & (Mask{1} << j)) {
                if (rest[j] % v[j] != 0 || (forced >= 0 && forced != fits)) {
                    return false;
                }
                forced = fits;
            }
        }
        const std::int64_t least = forced >= 0 ? forced : 0;
        if (forced > most) {
            return false;
        }
        for (std::int64_t count = forced >= 0 ? forced : most; count >= least; --count) {
            if (++m_steps > Decomposition::kSearchStepBudget) {
                m_gaveUp = true;
                return false;
            }
            Rest smaller = rest;
            for (int j = 0; j < m_n; ++j) {
                smaller[j] -= count * v[j];
            }
            m_counts[index] = count;
            if (Explore(level + 1, smaller)) {
                return true;
            }
            if (m_gaveUp) {
                return false;
            }
        }
        m_counts[index] = 0;
        return false;
    }

    // The independent vectors at the end have at most one solution. Its double value x, rounded,
    // is accepted when it reproduces the rest exactly. A refusal stands when the exact solution
    // provably lies within 1/2 of x (so the rounded x was the only whole candidate) or has an
    // entry with no whole value in reach; any other is decided in exact arithmetic.
    bool SolveTail(const Rest& rest) {
        const int count = m_tailCount;
        if (count == 0) {
            return Reproduces(rest);  // only a zero rest
        }
        std::array<double, kVectorSize> b{};
        for (int r = 0; r < count; ++r) {
            b[r] = static_cast<double>(rest[m_leads[r]]);
        }
        std::array<double, kVectorSize> x{};
        m_tailSolver.Apply(b, x);
        bool candidate = true;
        for (int t = 0; t < count && candidate; ++t) {
            // The negated tests also reject NaN and keep the conversion defined.
            candidate = x[t] > -0.5 && x[t] < INT32_MAX + 0.5;
            m_counts[m_active[m_tail + t]] = candidate ? std::llround(x[t]) : 0;
        }
        if (candidate && Reproduces(rest)) {
            return true;
        }
        if (RefusalProven(b, x)) {
            return false;
        }
        DimensionVector exactRest{};
        for (int j = 0; j < m_n; ++j) {
            exactRest[j] = static_cast<int>(rest[j]);  // between 0 and the starting rest
        }
        std::array<int, kVectorSize> whole{};
        if (SolveExactly(m_tailVectors, count, m_n, exactRest, whole) != ExactSolution::Whole) {
            return false;
        }
        for (int t = 0; t < count; ++t) {
            m_counts[m_active[m_tail + t]] = whole[t];
        }
        return true;
    }

    // Whether the counts of the tail vectors give the rest on every vertex.
    bool Reproduces(const Rest& rest) const {
        for (int j = 0; j < m_n; ++j) {
            Wide sum = 0;
            for (int t = 0; t < m_tailCount; ++t) {
                const int index = m_active[m_tail + t];
                sum += Wide{m_counts[index]} * m_d.m_vectors[index][j];
            }
            if (sum != rest[j]) {
                return false;
            }
        }
        return true;
    }

    // The exact solution of S y = b differs from x by at most |S^-1| |b - Sx| (row-sum norms),
    // the residual taken with a bound on its own rounding error. Proven: that bound is below 1/2,
    // or some entry of x has no whole value from 0 to INT32_MAX within it.
    bool RefusalProven(const std::array<double, kVectorSize>& b,
                       const std::array<double, kVectorSize>& x) {
        const int k = m_tailCount;
        double residual = 0;
        double restNorm = 0;
        double solutionNorm = 0;
        for (int r = 0; r < k; ++r) {
            double value = b[r];
            for (int t = 0; t < k; ++t) {
                value -= m_square[t][r] * x[t];
            }
            residual = std::fabs(value) > residual ? std::fabs(value) : residual;
            restNorm = b[r] > restNorm ? b[r] : restNorm;
            solutionNorm = std::fabs(x[r]) > solutionNorm ? std::fabs(x[r]) : solutionNorm;
        }
        const double roundoff = SumErrorFactor(k + 1) * (restNorm + m_squareNorm * solutionNorm);
        const double reach = kSlack * InverseBound() * (residual + roundoff);
        if (reach < 0.5) {
            return true;
        }
        for (int t = 0; t < k; ++t) {
            const double margin = kSlack * reach + std::fabs(x[t]) * 4 * kUnitRoundoff;
            const double low = x[t] - margin;
            const double high = x[t] + margin;
            if (high < 0 || low > INT32_MAX || std::floor(high) < low) {
                return true;
            }
        }
        return false;  // also where a bound is NaN or infinite
    }

    const Decomposition& m_d;
    const int m_n;
    std::array<int, kVectorSize> m_active{};
    int m_activeCount = 0;
    int m_tail = 0;
    int m_tailCount = 0;
    std::array<int, kVectorSize> m_leads{};
    std::array<DimensionVector, kVectorSize> m_tailVectors{};
    std::array<DimensionVector, kVectorSize> m_square{};  // [tail vector][row of S]
    double m_squareNorm = 0;
    double m_inverseBound = -1;  // not computed yet
    Elimination m_tailSolver;
    std::array<Mask, kVectorSize> m_soleCover{};
    std::array<Mask, kVectorSize> m_cover{};
    std::array<std::int64_t, kVectorSize> m_counts{};
    int m_steps = 0;
    bool m_gaveUp = false;
};

}  // namespace

SearchOutcome Decomposition::SearchCombination(DimensionVector& rest) {
    switch (Solve(rest)) {
        case SolveResult::Solved:
            return SearchOutcome::Found;
        case SolveResult::Inconsistent:
        case SolveResult::Rejected:
            return SearchOutcome::NotFound;
        case SolveResult::Underdetermined:
            break;
    }
    const int n =
        m_vertexCount < 0 ? 0 : (m_vertexCount > kVectorSize ? kVectorSize : m_vertexCount);
    Rest start{};
    bool zero = true;
    for (int j = 0; j < n; ++j) {
        if (rest[j] < 0) {
            return SearchOutcome::NotFound;  // vectors without negative entries cannot reach it
        }
        start[j] = rest[j];
        zero = zero && rest[j] == 0;
    }
    if (zero) {
        return SearchOutcome::NotFound;  // no vector that may be taken fits into a zero rest
    }
    std::array<std::int64_t, kVectorSize> counts{};
    CombinationSearch search(*this, n);
    const SearchOutcome outcome = search.Run(start, counts);
    if (outcome != SearchOutcome::Found) {
        return outcome;
    }
    std::array<int, kVectorSize> updated = m_multiplicities;
    for (int i = 0; i < kVectorSize; ++i) {
        const std::int64_t value = updated[i] + counts[i];
        if (!FitsEntry(value)) {
            return SearchOutcome::NotFound;  // the grown multiplicity could not be stored
        }
        updated[i] = static_cast<int>(value);
    }
    m_multiplicities = updated;
    for (int j = 0; j < n; ++j) {
        rest[j] = 0;
    }
    return SearchOutcome::Found;
}
