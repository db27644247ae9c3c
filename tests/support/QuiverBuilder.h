#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/QuiverFromArrows.h"
#include "engine/Decomposition.h"
#include "engine/ExactVector.h"
#include "engine/Quiver.h"

// Adds `vertices` vertices to the store, then the arrows written as the calculator reads them
// and the window numbers them, "1>2,1>2,2>3" (vertices from 1), through the store's own
// operations. False if the store refuses an arrow; a text that is no arrow list fails the test.
inline bool BuildQuiver(Quiver& q, int vertices, const std::string& arrows) {
    for (int i = 0; i < vertices; ++i) {
        q.AddVertex();
    }
    ArrowList list;
    std::string error;
    if (!ParseArrows(arrows, q.m_vertexCount, list, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    for (const auto& [tail, head] : list) {
        if (!q.AddArrow(static_cast<int>(tail) - 1, static_cast<int>(head) - 1)) {
            return false;
        }
    }
    return true;
}

// Adds `count` parallel arrows from `tail` to `head` (numbered from 1, as in BuildQuiver), for
// more arrows than an arrow list would comfortably spell out; fails the test if one is refused.
inline void AddArrows(Quiver& q, int tail, int head, int count) {
    for (int k = 0; k < count; ++k) {
        ASSERT_TRUE(q.AddArrow(tail - 1, head - 1)) << tail << ">" << head;
    }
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

// Exact vectors as text in the same form, "(1,4240980929) (0,1)".
inline std::string VectorsText(const std::vector<ExactVector>& vectors, int n) {
    std::string text;
    for (const ExactVector& v : vectors) {
        text += text.empty() ? "(" : " (";
        for (int e = 0; e < n; ++e) {
            text += (e ? "," : "") + v[e].ToDecimal();
        }
        text += ")";
    }
    return text;
}

// The vertex order of a store, front first.
inline std::vector<int> OrderOf(const Quiver& q) {
    std::vector<int> order;
    for (const IndexNode* node = q.m_vertexList.get(); node; node = node->m_next.get()) {
        order.push_back(node->m_index);
    }
    return order;
}
