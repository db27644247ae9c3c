#include "engine/Decomposition.h"

void Decomposition::Reset(int n) {
    *this = Decomposition{};
    m_vertexCount = n;
}

void Decomposition::Reorder(const IndexNode* list) {
    if (!list) {
        return;
    }
    const int n = m_vertexCount;
    std::array<bool, kVectorSize> named{};
    std::array<int, kVectorSize> order{};
    int count = 0;
    int smallest = kVectorSize;
    int largest = -1;
    for (const IndexNode* node = list; node; node = node->m_next.get()) {
        const int index = node->m_index;
        if (index < 0 || index > n - 1 || index >= kVectorSize || named[index]) {
            return;
        }
        named[index] = true;
        order[count++] = index;
        smallest = index < smallest ? index : smallest;
        largest = index > largest ? index : largest;
    }
    if (count != largest - smallest + 1) {
        return;
    }
    const auto vectors = m_vectors;
    const auto multiplicities = m_multiplicities;
    for (int t = 0; t < count; ++t) {
        const int from = order[t];
        for (int e = 0; e < n && e < kVectorSize; ++e) {
            m_vectors[smallest + t][e] = vectors[from][e];
        }
        m_multiplicities[smallest + t] = multiplicities[from];
    }
}
