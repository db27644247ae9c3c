#pragma once

#include <array>
#include <vector>

#include "engine/DimensionVector.h"
#include "engine/ExactVector.h"

// How the system "sum over i < k of x_i * vectors[i] = rest" (n equations) stands in exact
// arithmetic.
enum class ExactSolution {
    Dependent,     // the vectors are linearly dependent (or k > n)
    Inconsistent,  // independent vectors, but rest is not in their span
    NotWhole,      // the unique solution is negative, not integral, or (for 32-bit solutions)
                   // beyond 32 bits somewhere
    Whole,         // the unique solution is a non-negative integer vector (of 32 bits where the
                   // solution is)
};

// Decides the system by fraction-free (Bareiss) elimination on exact integers, so that the answer
// holds for entries of any size, where a floating-point elimination may round a small pivot to
// noise. For Whole, `solution[0..k-1]` holds the solution; otherwise it is left alone.
// Example: vectors (134217728, 134217729), (134217729, 134217730) and rest
// (1073741829, 1073741837) give Whole with solution (3, 5).
ExactSolution SolveExactly(const std::array<DimensionVector, kVectorSize>& vectors, int k, int n,
                           const DimensionVector& rest, std::array<int, kVectorSize>& solution);

// The same system on vectors of any size, k = vectors.size(): Whole for a unique non-negative
// integer solution, whatever its size, in `solution` (entries from k on 0).
// Example: vectors (4240980929, 1) and (1, 0) with rest (4240980930, 1) give (1, 1).
ExactSolution SolveExactly(const std::vector<ExactVector>& vectors, int n, const ExactVector& rest,
                           ExactVector& solution);
