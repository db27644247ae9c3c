#pragma once

#include <gmpxx.h>

// Exact integers of any size (GMP), for the numbers of a calculation that outgrow 128 bits: path
// counts, arrow counts of derived quivers and the vectors and multiplicities built from them.
// ExactInteger keeps such a number only when it is that large.
using BigInteger = mpz_class;
