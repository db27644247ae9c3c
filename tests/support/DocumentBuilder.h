#pragma once

#include <string>
#include <vector>

#include "document/CvorlanDoc.h"
#include "support/QuiverBuilder.h"

// A document whose quiver has `vertices` vertices and the arrows given, "1>2,2>3" (see
// BuildQuiver), with the dimension entries set through SetDimension.
inline void BuildDocument(CvorlanDoc& doc, int vertices, const std::string& arrows,
                          const std::vector<int>& dims) {
    BuildQuiver(*doc.m_quiver, vertices, arrows);
    for (int i = 0; i < vertices; ++i) {
        doc.SetDimension(i, i < static_cast<int>(dims.size()) ? dims[i] : 0);
    }
}

// The lines appended since line `from`, oldest first.
inline std::vector<std::string> LinesSince(const CvorlanDoc& doc, std::int64_t from) {
    std::vector<std::string> lines;
    for (std::int64_t k = from; k < doc.m_lineCount; ++k) {
        lines.push_back(doc.LogLine(k));
    }
    return lines;
}
