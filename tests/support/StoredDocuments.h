#pragma once

#include <string>
#include <vector>

#include "document/CvorlanDoc.h"
#include "engine/IndexNode.h"

// Helpers for tests of the stored form: sample documents and what a document shows.

// Three placed vertices, three parallel arrows 0->1 beside 1->2 and 0->2, entries (2,7,1),
// calculation mode and two calculations in the log.
inline void BuildSampleDocument(CvorlanDoc& doc) {
    doc.AddVertexAt(80, 60);
    doc.AddVertexAt(260, 60);
    doc.AddVertexAt(170, 200);
    for (const auto& [tail, head] : {std::pair{0, 1}, {0, 1}, {0, 1}, {1, 2}, {0, 2}}) {
        doc.m_quiver->AddArrow(tail, head);
    }
    for (int i = 0; i < 3; ++i) {
        doc.SetDimension(i, std::vector<int>{2, 7, 1}[i]);
    }
    doc.m_mode = 1;
    doc.TitsFormCommand();
    doc.GenericDecompositionCommand();
}

inline std::vector<int> VertexOrder(const CvorlanDoc& doc) {
    std::vector<int> order;
    for (const IndexNode* node = doc.m_quiver->m_vertexList.get(); node;
         node = node->m_next.get()) {
        order.push_back(node->m_index);
    }
    return order;
}

// The lines every calculation appends, run in turn on the document.
inline std::vector<std::string> AllCalculationLines(CvorlanDoc& doc) {
    const int from = doc.m_lineCount;
    doc.TitsFormCommand();
    doc.GenericDecompositionCommand();
    doc.PerpendicularCommand(true);
    doc.PerpendicularCommand(false);
    doc.GenericSSCommand();
    std::vector<std::string> lines;
    for (int k = from; k < doc.m_lineCount; ++k) {
        lines.push_back(doc.LogLine(k));
    }
    return lines;
}
