#pragma once

#include <array>

#include "engine/DimensionVector.h"
#include "engine/IndexNode.h"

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
};
