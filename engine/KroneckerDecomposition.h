#pragma once

#include <cstdint>

#include "engine/BigInteger.h"

// The canonical decomposition of (x, y) in the generalised Kronecker quiver with `a` arrows from
// its first vertex to its second: at most two summands (x1, y1) with multiplicity m1 and
// (x2, y2) with multiplicity m2, where m2 = 0 means there is no second summand. With two summands
// the first has Euler form 0 against the second, and (x, y) = m1*(x1, y1) + m2*(x2, y2).
//
// Examples for a = 3: (2,7) = 2*(1,3) + (0,1); (7,2) = (1,0) + 2*(3,1); (1,1) is imaginary and
// stays whole.
struct KroneckerSummands {
    std::int64_t x1 = 0, y1 = 0, m1 = 0;
    std::int64_t x2 = 0, y2 = 0, m2 = 0;
};

// False, and `out` untouched, for a < 0 or a negative x or y; every other input is decomposed.
bool KroneckerDecomposition(std::int64_t x, std::int64_t y, std::int64_t a, KroneckerSummands& out);

// The same for integers of any size (the derived quivers of perpendicular categories have arrow
// counts and vectors far beyond 64 bits); identical results where both apply.
struct BigKroneckerSummands {
    BigInteger x1, y1, m1;
    BigInteger x2, y2, m2;
};
bool KroneckerDecomposition(const BigInteger& x, const BigInteger& y, const BigInteger& a,
                            BigKroneckerSummands& out);
