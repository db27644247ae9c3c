#pragma once

#include <array>

#include "engine/DimensionVector.h"
#include "engine/ExactInteger.h"

// A vector indexed by vertex number whose entries are exact integers of any size: the simple
// objects of a perpendicular category, which may outgrow 32 bits on quivers within the limits.
// As with DimensionVector, entries from n on are 0.
using ExactVector = std::array<ExactInteger, kVectorSize>;

// The vector with the entries of a 32-bit one.
inline ExactVector ExactOf(const DimensionVector& v) {
    ExactVector exact;
    for (int e = 0; e < kVectorSize; ++e) {
        exact[e] = v[e];
    }
    return exact;
}
