#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "document/CvorlanDoc.h"
#include "support/QuiverBuilder.h"

struct Centre {
    int x, y;
};

// Gives the document vertices at these centres (vertex 1 first) and arrows such as "1>2,1>2" (see
// BuildQuiver), keeping m_maxY and the dimension text as the editor would. False if the store
// refuses an arrow.
inline bool PlaceQuiver(CvorlanDoc& doc, const std::vector<Centre>& centres,
                        const std::string& arrows = "") {
    if (!BuildQuiver(*doc.m_quiver, static_cast<int>(centres.size()), arrows)) {
        return false;
    }
    doc.m_maxY = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        doc.m_x[i] = centres[i].x;
        doc.m_y[i] = centres[i].y;
        doc.m_maxY = std::max(doc.m_maxY, centres[i].y);
    }
    doc.SetDimension(0, doc.m_dim[0]);
    return true;
}
