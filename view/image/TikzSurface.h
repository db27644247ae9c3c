#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "view/StatefulSurface.h"

class ImageSurface;

// A drawing surface that writes a TikZ picture, for papers: the same lines, circles, boxes and
// texts as the window, one pixel to one TeX point, y downwards as on the screen. The layout is
// measured with the PNG picture's font, so that the TikZ picture has the same layout; LaTeX sets
// the text in the document's own font, small, at each text's top-left corner.
class TikzSurface : public StatefulSurface {
public:
    TikzSurface();
    ~TikzSurface() override;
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

private:
    std::unique_ptr<ImageSurface> m_measure;  // a 1 x 1 picture, for the font's measures only
    std::ostringstream m_body;
};

// Text for a TikZ node: LaTeX's special characters written so that they print as themselves.
std::string TikzText(const std::string& text);
