#pragma once

#include <vector>

#include "engine/ArrowCounts.h"

struct Decomposition;
class Quiver;

// The generic decomposition and the perpendicular categories on exact integers of any size and on
// arrow-count matrices, for the inputs whose path counts, derived quivers or intermediate vectors
// outgrow the slot store and 32-bit vectors. The steps are those of Quiver::GenericDecomposition,
// Quiver::PerpendicularOfVector and Quiver::PerpendicularCategory, so where both answer they
// answer alike. Outcomes are the counts and negative codes of those operations.

// A vector list with multiplicities.
struct BigList {
    std::vector<BigVector> vectors;
    std::vector<BigInteger> multiplicities;
};

// The generic decomposition of `target` on q in q's vertex order; the number of vectors.
int BigGenericDecomposition(const ArrowCounts& q, const BigVector& target, BigList& out);

// The simple objects of the right or left perpendicular category of d on q, in q's coordinates.
int BigPerpendicularOfVector(const ArrowCounts& q, bool right, const BigVector& d,
                             std::vector<BigVector>& out);

// Quiver::PerpendicularCategory on exact integers: the simple objects appended to `result`, or
// kOutOfRange only when an object itself does not fit a 32-bit vector.
int BigPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                             Decomposition& result);
