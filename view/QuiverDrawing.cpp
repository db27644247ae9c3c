#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "document/CvorlanDoc.h"
#include "view/ArrowGroups.h"
#include "view/DocumentDrawing.h"
#include "view/DrawingSurface.h"
#include "view/DrawingUnits.h"

// The layout and the quiver; the text below it is in StatusText.cpp.

namespace {

// The layout constant; single precision, as the unit is.
constexpr float kUnitPerTextHeight = 0.05f;

// Log lines that could ever be shown: the ring holds no more.
constexpr int kMaxVisibleLines = kLogCapacity;

constexpr int kBarbLength = 10;  // pixels, whatever the font

int Digits(int value) {
    return static_cast<int>(std::to_string(value).size());
}

// A vertex circle and the offset of its label from the centre, by the label's digits.
struct VertexShape {
    int radius, labelDx, labelDy;
};

VertexShape VertexShapeFor(float u, int label) {
    switch (Digits(label)) {
        case 1:
            return {Units(u, 13), Units(u, 4), Units(u, 10)};
        case 2:
            return {Units(u, 15), Units(u, 10), Units(u, 10)};
        default:
            return {Units(u, 20), Units(u, 15), Units(u, 10)};
    }
}

// Half side of the box for parallel arrows, by the digits of their count.
int BoxHalfSide(float u, int count) {
    switch (Digits(count)) {
        case 1:
            return Units(u, 12);
        case 2:
            return Units(u, 13);
        default:
            return Units(u, 17);
    }
}

}  // namespace

int DocumentDrawing::VertexCount() const {
    return m_doc.m_quiver ? m_doc.m_quiver->m_vertexCount : 0;
}

const DrawingLayout& DocumentDrawing::Draw(int clientWidth, int clientHeight) {
    if (!m_doc.m_quiver) {
        return m_layout;
    }
    DrawingSurface& dc = m_dc;
    DrawingLayout& layout = m_layout;
    layout.clientWidth = clientWidth;
    layout.clientHeight = clientHeight;
    const TextMetrics metrics = dc.GetTextMetrics();
    layout.unit = static_cast<float>(metrics.height) * kUnitPerTextHeight;
    layout.textHeight = metrics.height;

    // The line height comes from the product before it is rounded to single precision. A font
    // lower than 2 pixels would give 0; one pixel per line keeps the count defined.
    const double exactUnit =
        static_cast<double>(metrics.height) * static_cast<double>(kUnitPerTextHeight);
    const std::int64_t lineHeight = std::max(1, TruncatePixel(19.0 * exactUnit));
    const std::int64_t room = static_cast<std::int64_t>(clientHeight) - m_doc.m_maxY;
    layout.visibleLines = static_cast<int>(std::clamp<std::int64_t>(
        room / lineHeight - 4, std::numeric_limits<int>::min(), kMaxVisibleLines));

    // A font without width keeps the last usable line width rather than dividing by zero.
    if (metrics.maxCharWidth > 0) {
        layout.lineChars = TruncatePixel(clientWidth * 1.08 / metrics.maxCharWidth);
    }

    for (int i = 0; i < VertexCount(); ++i) {
        DrawVertex(i);
        const ArrowGroups arrows = GroupArrows(*m_doc.m_quiver, i);
        for (int g = 0; g < arrows.size; ++g) {
            DrawArrows(i, arrows.groups[g].target, arrows.groups[g].count);
        }
    }
    // A confirmed arrow start is ringed until the arrow is finished or given up.
    const int tail = m_doc.m_arrowTail;
    if (tail >= 0 && tail < VertexCount()) {
        const int x = m_doc.m_x[tail];
        const int y = m_doc.m_y[tail];
        const int r = VertexShapeFor(layout.unit, tail + 1).radius + Units(layout.unit, 5);
        dc.Arc(x - r, y - r, x + r, y + r, x - r, y, x - r, y);
    }
    DrawStatusText();
    return m_layout;
}

void DocumentDrawing::DrawVertex(int i) {
    if (i < 0 || i >= VertexCount()) {
        return;
    }
    DrawingSurface& dc = m_dc;
    const int label = i + 1;
    const VertexShape shape = VertexShapeFor(m_layout.unit, label);
    const int x = m_doc.m_x[i];
    const int y = m_doc.m_y[i];
    const int r = shape.radius;
    dc.Arc(x - r, y - r, x + r, y + r, x - r, y, x - r, y);
    dc.TextOut(x - shape.labelDx, y - shape.labelDy, std::to_string(label));
}

void DocumentDrawing::DrawArrows(int i, int j, int k) {
    const int n = VertexCount();
    if (i < 0 || i >= n || j < 0 || j >= n || k <= 0) {
        return;
    }
    DrawingSurface& dc = m_dc;
    const float unit = m_layout.unit;
    const auto& px = m_doc.m_x;
    const auto& py = m_doc.m_y;
    const double ri = VertexShapeFor(unit, i + 1).radius;
    const double rj = VertexShapeFor(unit, j + 1).radius;
    const double xi = px[i], yi = py[i], xj = px[j], yj = py[j];
    const double dx = xj - xi;
    const double dy = yj - yi;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Overlapping circles leave no room for an arrow; coinciding centres give no direction.
    if (d < ri + rj || d <= 0.0) {
        return;
    }
    const double ux = dx * (1.0 / d);
    const double uy = dy * (1.0 / d);
    const int ex = TruncatePixel(xj - rj * ux);
    const int ey = TruncatePixel(yj - rj * uy);

    dc.MoveTo(TruncatePixel(xi + ri * ux), TruncatePixel(yi + ri * uy));
    if (k == 1) {
        dc.LineTo(ex, ey);
    } else {
        const int boxHalf = BoxHalfSide(unit, k);
        const double half = boxHalf;
        dc.LineTo(TruncatePixel((xi + xj) * 0.5 - half * ux),
                  TruncatePixel((yi + yj) * 0.5 - half * uy));
        // The box sits on the integer midpoint; the first piece ended at the exact one.
        const int mx = static_cast<int>((static_cast<std::int64_t>(px[i]) + px[j]) / 2);
        const int my = static_cast<int>((static_cast<std::int64_t>(py[i]) + py[j]) / 2);
        dc.Rectangle(mx - boxHalf, my - boxHalf, mx + boxHalf, my + boxHalf);
        // The count is centred in the box by its measured width and the font's height; fixed
        // offsets put it right of centre and, as the unit is rounded down, let its opaque cell
        // reach the bottom edge.
        const std::string count = std::to_string(k);
        dc.TextOut(mx - dc.TextWidth(count) / 2, my - m_layout.textHeight / 2, count);
        dc.MoveTo(TruncatePixel(mx + half * ux), TruncatePixel(my + half * uy));
        dc.LineTo(ex, ey);
    }

    // Barbs: the reversed shaft turned by 30 degrees either way.
    const double c = std::sqrt(3.0) * 0.5;
    const double s = 0.5;
    dc.LineTo(ex - TruncatePixel(kBarbLength * (c * ux - s * uy)),
              ey - TruncatePixel(kBarbLength * (s * ux + c * uy)));
    dc.MoveTo(ex, ey);
    dc.LineTo(ex - TruncatePixel(kBarbLength * (c * ux + s * uy)),
              ey - TruncatePixel(kBarbLength * (c * uy - s * ux)));
}
