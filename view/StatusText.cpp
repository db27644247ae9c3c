#include <algorithm>
#include <string>

#include "document/CvorlanDoc.h"
#include "view/DocumentDrawing.h"
#include "view/DrawingSurface.h"
#include "view/DrawingUnits.h"

// The text block below the quiver: the mode line, the dimension line and the newest log lines.

namespace {

constexpr TextColor kBlue{0, 0, 255};
constexpr TextColor kRed{255, 0, 0};

constexpr const char* kEditModeLine = "Draw and edit quiver using left and right mouse button";
constexpr const char* kDimensionModeLine =
    "Set dimension vector using left mouse button and keyboard and call calculation methods";
constexpr const char* kDimensionLabel = "Current dimension = ";

// The dimension line starts at a fixed pixel column, not at the scaled margin.
constexpr int kDimensionLineX = 10;

}  // namespace

void DocumentDrawing::DrawStatusText() {
    DrawingSurface& dc = m_dc;
    const float unit = m_layout.unit;
    const int x0 = Units(unit, 10);
    const int y1 = m_doc.m_maxY + Units(unit, 38);
    if (m_doc.m_mode == Mode::EditQuiver) {
        dc.TextOut(x0, y1, kEditModeLine);
    } else if (m_doc.m_mode == Mode::SetDimension) {
        dc.TextOut(x0, y1, kDimensionModeLine);
    }
    DrawDimensionLine();

    // The newest lines that fit, oldest at the top; never more than the ring holds.
    const int shown = std::clamp(m_layout.visibleLines, 0, kLogCapacity);
    const int lineHeight = Units(unit, 19);
    int y = y1 + Units(unit, 38);
    const std::int64_t lineCount = m_doc.m_lineCount;
    for (std::int64_t m = std::max<std::int64_t>(0, lineCount - shown); m < lineCount; ++m) {
        dc.TextOut(x0, y, m_doc.LogLine(m));
        y += lineHeight;
    }
}

void DocumentDrawing::DrawDimensionLine() {
    DrawingSurface& dc = m_dc;
    const auto& dim = m_doc.m_dim;
    const int y3 = m_doc.m_maxY + Units(m_layout.unit, 57);
    const TextColor previousColor = dc.SetTextColor(kBlue);
    const int s = m_doc.m_selected;
    if (s < 0 || s >= VertexCount()) {
        dc.TextOut(kDimensionLineX, y3, kDimensionLabel + m_doc.m_dimText);
    } else {
        // Three pieces one after the other, the entry being typed in red.
        const TextAlign previousAlign = dc.SetTextAlign(TextAlign::UpdateCurrentPosition);
        dc.MoveTo(kDimensionLineX, y3);
        std::string head = std::string(kDimensionLabel) + "(";
        for (int k = 0; k < s; ++k) {
            head += std::to_string(dim[k]) + ",";
        }
        dc.TextOut(kDimensionLineX, y3, head);
        dc.SetTextColor(kRed);
        dc.TextOut(kDimensionLineX, y3, std::to_string(dim[s]));
        dc.SetTextColor(kBlue);
        std::string tail;
        for (int k = s + 1; k < VertexCount(); ++k) {
            tail += "," + std::to_string(dim[k]);
        }
        dc.TextOut(kDimensionLineX, y3, tail + ")");
        dc.SetTextAlign(previousAlign);
    }
    dc.SetTextColor(previousColor);
}
