#include <cstdint>

#include "engine/Decomposition.h"

// Why the search looks the way it does: a depth-first search that subtracts one vector per level
// and tries every vector from index 0 again at each level reaches depth "sum of the rest" and
// takes exponential time, so seven-digit rests would crash or freeze it. Its answer is simple to
// state, though: it keeps the first vector whose removal leaves a solvable rest, which is the
// combination with the most of vector 0, then the most of vector 1, and so on (the
// lexicographically largest coefficient list). This search finds that same combination by
// choosing the coefficient of each vector in turn, largest first, so its depth is the number of
// vectors (at most 31). The vectors at the end that are linearly independent have at most one
// solution for a given rest, which is computed instead of searched for. It is computed modulo a
// prime p above every count the search may take: a whole solution below p is its own residue,
// so the residue, checked against the rest in exact integers, decides the tail exactly, in
// machine words, however nearly parallel the vectors are. (A double elimination refuses whole
// solutions there, and exact big-integer elimination at every step of the search is too slow.)

namespace {

using Wide = __int128;
using Rest = std::array<std::int64_t, kVectorSize>;
using Mask = std::uint32_t;  // one bit per vertex

// The prime of the independence test and the tail's solution: a set of vectors independent
// modulo p is independent, and every count the search may take (at most INT32_MAX) is below p.
constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;

// x modulo p for any 128-bit x, folding with 2^61 = 1 (mod p).
std::uint64_t Reduce(unsigned __int128 x) {
    x = (x & kPrime) + (x >> 61);                                            // below 2^68
    std::uint64_t r = static_cast<std::uint64_t>((x & kPrime) + (x >> 61));  // below p + 2^7
    return r >= kPrime ? r - kPrime : r;
}

std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
    return Reduce(static_cast<unsigned __int128>(a) * b);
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
        Mask later = 0;
        for (int level = m_activeCount - 1; level >= 0; --level) {
            const Mask support = Support(d.m_vectors[m_active[level]]);
            m_soleCover[level] = support & ~later;
            later |= support;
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
    // are added from the last one backwards to an echelon basis modulo p, until one of them
    // depends on those after it. Each basis row b also keeps its coefficients in the tail
    // vectors (the row is sum over t of m_solver[t][b] times tail vector t). The basis is
    // reduced, so on the pivot vertices it is the identity: the tail's solution for a rest is
    // x_t = sum over b of m_solver[t][b] * rest[m_lead[b]] modulo p.
    int IndependentTail() {
        std::array<std::array<std::uint64_t, kVectorSize>, kVectorSize> basis{};
        std::array<std::array<std::uint64_t, kVectorSize>, kVectorSize> coefficients{};
        int size = 0;
        int level = m_activeCount - 1;
        for (; level >= 0; --level) {
            std::array<std::uint64_t, kVectorSize> v{};
            for (int j = 0; j < m_n; ++j) {
                v[j] = static_cast<std::uint64_t>(m_d.m_vectors[m_active[level]][j]) % kPrime;
            }
            // Indexed by the order of adding: this vector is the size-th.
            std::array<std::uint64_t, kVectorSize> c{};
            c[size] = 1;
            for (int b = 0; b < size; ++b) {
                const std::uint64_t f = v[m_lead[b]];
                if (f != 0) {
                    Subtract(v, f, basis[b], m_n);
                    Subtract(c, f, coefficients[b], size);
                }
            }
            int pivot = 0;
            while (pivot < m_n && v[pivot] == 0) {
                ++pivot;
            }
            if (pivot == m_n) {
                break;
            }
            const std::uint64_t inverse = PowMod(v[pivot], kPrime - 2);
            for (int j = 0; j < m_n; ++j) {
                v[j] = MulMod(v[j], inverse);
            }
            for (int a = 0; a <= size; ++a) {
                c[a] = MulMod(c[a], inverse);
            }
            // Keep the basis reduced at the new pivot so that later reductions stay one pass.
            for (int b = 0; b < size; ++b) {
                const std::uint64_t f = basis[b][pivot];
                if (f != 0) {
                    Subtract(basis[b], f, v, m_n);
                    Subtract(coefficients[b], f, c, size + 1);
                }
            }
            basis[size] = v;
            coefficients[size] = c;
            m_lead[size++] = pivot;
        }
        // The vector added a-th is tail vector size-1-a.
        for (int b = 0; b < size; ++b) {
            for (int a = 0; a < size; ++a) {
                m_solver[size - 1 - a][b] = coefficients[b][a];
            }
        }
        return level + 1;
    }

    // row -= f * other on entries 0..count-1, modulo p.
    static void Subtract(std::array<std::uint64_t, kVectorSize>& row, std::uint64_t f,
                         const std::array<std::uint64_t, kVectorSize>& other, int count) {
        for (int j = 0; j < count; ++j) {
            const std::uint64_t product = MulMod(f, other[j]);
            row[j] = row[j] >= product ? row[j] - product : row[j] + kPrime - product;
        }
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

    // The independent vectors at the end have at most one solution, and a whole one from 0 to
    // INT32_MAX is its residue modulo p: take the residue, accept it if it gives the rest.
    bool SolveTail(const Rest& rest) {
        const int count = m_activeCount - m_tail;
        for (int t = 0; t < count; ++t) {
            // Terms below 2^61 * 2^31, at most 31 of them: the sum fits 128 bits.
            unsigned __int128 sum = 0;
            for (int b = 0; b < count; ++b) {
                sum += static_cast<unsigned __int128>(m_solver[t][b]) *
                       static_cast<std::uint64_t>(rest[m_lead[b]]);
            }
            const std::uint64_t x = Reduce(sum);
            if (x > INT32_MAX) {
                return false;
            }
            m_counts[m_active[m_tail + t]] = static_cast<std::int64_t>(x);
        }
        for (int j = 0; j < m_n; ++j) {
            Wide sum = 0;
            for (int t = 0; t < count; ++t) {
                const int index = m_active[m_tail + t];
                sum += Wide{m_counts[index]} * m_d.m_vectors[index][j];
            }
            if (sum != rest[j]) {
                return false;
            }
        }
        return true;
    }

    const Decomposition& m_d;
    const int m_n;
    std::array<int, kVectorSize> m_active{};
    int m_activeCount = 0;
    int m_tail = 0;
    std::array<int, kVectorSize> m_lead{};  // the pivot vertex of each basis row
    std::array<std::array<std::uint64_t, kVectorSize>, kVectorSize> m_solver{};  // [tail][row]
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
