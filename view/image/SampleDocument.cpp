#include "view/image/SampleDocument.h"

#include <algorithm>

#include "document/CvorlanDoc.h"

void BuildSampleDocument(CvorlanDoc& doc) {
    struct Vertex {
        int x, y, dim;
    };
    const Vertex vertices[] = {{60, 60, 1}, {220, 60, 2}, {380, 60, 1}, {220, 160, 1}};
    for (const Vertex& v : vertices) {
        const int i = doc.m_quiver->m_vertexCount;
        doc.m_quiver->AddVertex();
        doc.m_x[i] = v.x;
        doc.m_y[i] = v.y;
        doc.m_maxY = std::max(doc.m_maxY, v.y);
        doc.SetDimension(i, v.dim);
    }
    const int arrows[][2] = {{0, 1}, {0, 1}, {0, 1}, {2, 1}, {1, 3}, {1, 3}};
    for (const auto& arrow : arrows) {
        doc.m_quiver->AddArrow(arrow[0], arrow[1]);
    }

    doc.m_mode = Mode::SetDimension;
    doc.TitsFormCommand();
    doc.GenericDecompositionCommand();
    doc.SetDimension(1, 3);
    doc.TitsFormCommand();
    doc.m_selected = 1;
}
