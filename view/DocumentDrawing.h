#pragma once

#include "view/DrawingLayout.h"

class CvorlanDoc;
class DrawingSurface;

// Draws one document through a DrawingSurface: each vertex a circle with its 1-based number,
// the arrows between two vertices one straight arrow (broken by a box with their count when
// there are several), then the mode line, the dimension line and the newest log lines. The
// document is only read; the layout belongs to whoever paints (the view keeps the last one).
class DocumentDrawing {
public:
    // `layout` is the one of the previous paint, or the first one; Draw renews it, the other
    // functions draw with it.
    DocumentDrawing(const CvorlanDoc& doc, DrawingSurface& dc, const DrawingLayout& layout = {})
        : m_doc(doc), m_dc(dc), m_layout(layout) {}

    // The whole picture in a client area of that size: takes the layout from the surface's font
    // and the size, then draws the quiver, the ring of a confirmed arrow start and the text.
    // Returns the layout it used. A document without a store draws nothing and keeps the layout.
    // A font without width keeps the previous line width.
    const DrawingLayout& Draw(int clientWidth, int clientHeight);

    // Vertex i (nothing for a vertex the quiver has not).
    void DrawVertex(int i);
    // k arrows from vertex i to vertex j (nothing for k <= 0, a missing vertex or overlapping
    // circles).
    void DrawArrows(int i, int j, int k);
    // The mode line, the dimension line and the newest log lines that fit.
    void DrawStatusText();
    // "Current dimension = (...)" in blue, the entry being typed in red; the surface's colour
    // and alignment are given back.
    void DrawDimensionLine();

    const DrawingLayout& Layout() const { return m_layout; }

private:
    int VertexCount() const;

    const CvorlanDoc& m_doc;
    DrawingSurface& m_dc;
    DrawingLayout m_layout;
};
