#pragma once

#include <array>

#include "engine/DimensionVector.h"
#include "engine/IndexNode.h"

// Outcome of Decomposition::Solve.
enum class SolveResult : int {
    Underdetermined = -1,  // some vector gets no pivot: the vectors are dependent, or k > n
    Inconsistent = 0,      // an equation without pivot keeps a right side above 0.01
    Solved = 1,            // the unique solution is a non-negative integer vector
    Rejected = 2,          // the unique solution is negative or not integral somewhere
};

// Outcome of Decomposition::SearchCombination.
enum class SearchOutcome {
    Found,     // the combination is in m_multiplicities
    NotFound,  // no non-negative integer combination exists
    GaveUp,    // the search stopped at its step budget without an answer
};

// A dimension vector to be decomposed (the target) and an ordered list of at most 31 summand
// vectors with multiplicities. A plain value: callers hold it locally and copy it whole.
// When complete, the target is the sum of multiplicity times vector over the list.
struct Decomposition {
    int m_vertexCount = 0;
    DimensionVector m_target{};
    std::array<DimensionVector, kVectorSize> m_vectors{};
    std::array<int, kVectorSize> m_multiplicities{};
    int m_vectorCount = 0;

    // Empties the record for n vertices: no vectors, every entry zero.
    void Reset(int n);

    // Permutes the block of vectors (with their multiplicities) that the list names: the vector
    // named by the t-th node moves to index (smallest named index + t). A list that repeats an
    // index, names one outside 0..m_vertexCount-1 or leaves a gap changes nothing.
    // Example: vectors w,x,y,z at 2..5 and the list 4,2,3,5 give y,w,x,z.
    void Reorder(const IndexNode* list);

    // Writes `rest` (entries 0..n-1) as sum of x_i * vector i by Gaussian elimination in double
    // precision, pivoting on the entry of smallest absolute value. Solved only when every x_i lies
    // within 0.01 of a non-negative integer N_i and those integers reproduce the rest exactly;
    // then N_i is in m_multiplicities[i]. Any other outcome changes nothing. Never changes rest.
    // Every refusal (Inconsistent, Rejected) is checked in exact arithmetic: where the exact
    // solution is a non-negative integer vector the answer is Solved after all, and where the
    // vectors are dependent it is Underdetermined. So large entries never cost an answer.
    // Example: vectors (1,0),(1,1) and rest (3,5) give x = (-2,5): Rejected.
    SolveResult Solve(const DimensionVector& rest);

    // A non-negative integer combination of the vectors equal to `rest`. Tries Solve first; when
    // the vectors are dependent it searches, and of all combinations it returns the one that
    // takes the most of vector 0, then the most of vector 1, and so on (the first one a
    // depth-first search trying the vectors from index 0 at every step would meet). Zero vectors
    // and vectors with a negative entry are never taken. A zero rest that Solve cannot settle
    // counts as not found.
    //  - Found through Solve: m_multiplicities[0..k-1] hold the solution; rest is unchanged.
    //  - Found by the search: m_multiplicities[i] has grown by the number of times vector i was
    //    taken and rest is zero (entries 0..n-1).
    //  - NotFound or GaveUp: rest and multiplicities are as before the call.
    // The search stops with GaveUp after kSearchStepBudget steps, so it never takes long.
    SearchOutcome SearchCombination(DimensionVector& rest);

    // SearchCombination reduced to "found or not".
    bool Search(DimensionVector& rest) { return SearchCombination(rest) == SearchOutcome::Found; }

    static constexpr int kSearchStepBudget = 1 << 14;

private:
    // The exact check of a refusal of Solve.
    SolveResult Confirm(SolveResult refusal, const DimensionVector& rest);
};
