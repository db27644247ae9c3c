#pragma once

#include <string>
#include <vector>

#include "document/CvorlanDoc.h"
#include "support/DocumentBuilder.h"

// Helpers for tests of the stored form: sample documents and what a document shows.

// Three placed vertices, three parallel arrows 1->2 beside 2->3 and 1->3, entries (2,7,1),
// calculation mode and two calculations in the log.
inline void BuildSampleDocument(CvorlanDoc& doc) {
    doc.AddVertexAt(80, 60);
    doc.AddVertexAt(260, 60);
    doc.AddVertexAt(170, 200);
    for (const auto& [tail, head] : {std::pair{1, 2}, {1, 2}, {1, 2}, {2, 3}, {1, 3}}) {
        doc.m_quiver->AddArrow(tail - 1, head - 1);
    }
    for (int i = 0; i < 3; ++i) {
        doc.SetDimension(i, std::vector<int>{2, 7, 1}[i]);
    }
    doc.m_mode = Mode::SetDimension;
    doc.TitsFormCommand();
    doc.GenericDecompositionCommand();
}

// The lines every calculation appends, run in turn on the document.
inline std::vector<std::string> AllCalculationLines(CvorlanDoc& doc) {
    const std::int64_t from = doc.m_lineCount;
    doc.TitsFormCommand();
    doc.GenericDecompositionCommand();
    doc.PerpendicularCommand(Side::Right);
    doc.PerpendicularCommand(Side::Left);
    doc.GenericSSCommand();
    return LinesSince(doc, from);
}
