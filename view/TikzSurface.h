#pragma once

#include <sstream>
#include <string>

#include "view/StatefulSurface.h"

// A drawing surface that writes a TikZ picture, for papers, one drawing unit to one TeX point,
// y downwards as on the screen. Vertices become circle nodes named v1, v2, ... after their
// numbers, arrows \draw[->] paths between those nodes (bent ones with the curve's control
// points) with the count as a box node on them, so that the picture can be edited by hand;
// other lines, rings and texts are drawn as they are. The layout is measured with `measure`, a
// 9-pixel font standing for LaTeX's small one (9 pt, kTikzFontPixels), which must outlive the
// surface; LaTeX sets the text in the document's own font.
class TikzSurface : public StatefulSurface {
public:
    explicit TikzSurface(const TextMeasure& measure);
    TikzSurface(const TikzSurface&) = delete;
    TikzSurface& operator=(const TikzSurface&) = delete;

    // The whole tikzpicture environment drawn so far, for \input in a LaTeX document that
    // loads the tikz package.
    std::string Picture() const;

    TextMetrics GetTextMetrics() const override;
    int TextWidth(const std::string& text) const override;
    void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Bezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) override;
    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) override;
    // A vertex or an arrow is written whole here; the strokes drawn for it are left out.
    void BeginItem(const DrawnItem& item) override;
    void EndItem() override;

private:
    std::string PenOption() const;

    const TextMeasure& m_measure;
    std::ostringstream m_vertices;  // the vertex nodes
    std::ostringstream m_arrows;    // the arrows between them
    std::ostringstream m_body;      // everything else, in the order drawn
    bool m_inItem = false;
    int m_vertexSize = 0;  // the largest circle's diameter, for the vertex style
    int m_countSize = 0;   // the largest box's side, for the count style
};

// The size of the font a TikZ picture is measured with: LaTeX's \small in a 10 pt article.
inline constexpr double kTikzFontPixels = 9.0;

// Text for a TikZ node: LaTeX's special characters written so that they print as themselves.
std::string TikzText(const std::string& text);
