#include "view/image/TikzSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/image/ArcGeometry.h"
#include "view/image/ImageSurface.h"

TikzSurface::TikzSurface() : m_measure(std::make_unique<ImageSurface>(1, 1)) {
    m_body.imbue(std::locale::classic());
}

TikzSurface::~TikzSurface() = default;

std::string TikzSurface::Picture() const {
    return "\\begin{tikzpicture}[x=1pt, y=-1pt, line width=0.4pt, font=\\small]\n" + m_body.str() +
           "\\end{tikzpicture}\n";
}

TextMetrics TikzSurface::GetTextMetrics() const {
    return m_measure->GetTextMetrics();
}

int TikzSurface::TextWidth(const std::string& text) const {
    return m_measure->TextWidth(text);
}

void TikzSurface::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
                      int endY) {
    const ArcGeometry arc = ArcOf(left, top, right, bottom, startX, startY, endX, endY);
    if (arc.Empty()) {
        return;
    }
    if (arc.whole) {
        m_body << "\\draw (" << arc.cx << "," << arc.cy << ") ellipse [x radius=" << arc.rx
               << ", y radius=" << arc.ry << "];\n";
        return;
    }
    // Counter-clockwise on the screen, that is with decreasing angle while y points down; as a
    // polyline of short steps, which reads the same in every TikZ version.
    const double to = arc.to >= arc.from ? arc.to - 2 * std::numbers::pi : arc.to;
    const int steps =
        std::max(2, static_cast<int>(std::ceil((arc.from - to) / (std::numbers::pi / 36))));
    m_body << "\\draw ";
    for (int i = 0; i <= steps; ++i) {
        const double angle = arc.from + (to - arc.from) * i / steps;
        m_body << (i ? " -- (" : "(") << arc.cx + arc.rx * std::cos(angle) << ","
               << arc.cy + arc.ry * std::sin(angle) << ")";
    }
    m_body << ";\n";
}

void TikzSurface::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    // The right and bottom edges lie one pixel inside the box, as in the window.
    m_body << "\\filldraw[fill=white] (" << left << "," << top << ") rectangle (" << right - 1
           << "," << bottom - 1 << ");\n";
}

void TikzSurface::LineTo(int x, int y) {
    m_body << "\\draw (" << CurrentX() << "," << CurrentY() << ") -- (" << x << "," << y << ");\n";
    MoveTo(x, y);
}

void TikzSurface::TextOut(int x, int y, const std::string& text) {
    TextOrigin(x, y);
    const TextColor color = CurrentTextColor();
    m_body << "\\node[anchor=north west, inner sep=0pt, fill=white, text={rgb,255:red," << color.red
           << ";green," << color.green << ";blue," << color.blue << "}] at (" << x << "," << y
           << ") {" << TikzText(text) << "};\n";
    TextDrawn(x, TextWidth(text));
}

std::string TikzText(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\textbackslash{}";
                break;
            case '{':
            case '}':
            case '$':
            case '&':
            case '#':
            case '_':
            case '%':
                out += '\\';
                out += c;
                break;
            case '^':
                out += "\\^{}";
                break;
            case '~':
                out += "\\~{}";
                break;
            case '<':
                out += "\\textless{}";
                break;
            case '>':
                out += "\\textgreater{}";
                break;
            default:
                out += c;
        }
    }
    return out;
}
