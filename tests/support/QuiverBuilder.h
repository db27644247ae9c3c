#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/Quiver.h"

// Builds a quiver from a vertex count and 0-based arrows such as "0>1,0>1,1>2", through the
// store's own operations, vertex 0 first. Returns false if the store refuses an arrow.
inline bool BuildQuiver(Quiver& q, int vertices, const std::string& arrows) {
    for (int i = 0; i < vertices; ++i) {
        q.AddVertex();
    }
    std::stringstream list(arrows);
    std::string arrow;
    while (std::getline(list, arrow, ',')) {
        const auto mark = arrow.find('>');
        if (mark == std::string::npos ||
            !q.AddArrow(std::stoi(arrow.substr(0, mark)), std::stoi(arrow.substr(mark + 1)))) {
            return false;
        }
    }
    return true;
}

inline DimensionVector Vec(std::initializer_list<int> entries) {
    DimensionVector v{};
    int i = 0;
    for (const int e : entries) {
        v[i++] = e;
    }
    return v;
}

// A decomposition list as text, e.g. "(1,3)x2 (0,1)x1" (or without the multiplicities
// "(1,3) (0,1)"), for whole-result comparisons.
inline std::string ListText(const Decomposition& d, int n, bool multiplicities = true) {
    std::string text;
    for (int t = 0; t < d.m_vectorCount; ++t) {
        text += t ? " (" : "(";
        for (int e = 0; e < n; ++e) {
            text += (e ? "," : "") + std::to_string(d.m_vectors[t][e]);
        }
        text += ")";
        if (multiplicities) {
            text += "x" + std::to_string(d.m_multiplicities[t]);
        }
    }
    return text;
}

inline std::string VectorsText(const Decomposition& d, int n) {
    return ListText(d, n, false);
}

// The vertex order of a store, front first.
inline std::vector<int> OrderOf(const Quiver& q) {
    std::vector<int> order;
    for (const IndexNode* node = q.m_vertexList.get(); node; node = node->m_next.get()) {
        order.push_back(node->m_index);
    }
    return order;
}
