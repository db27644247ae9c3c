#include "view/TikzSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/ArcGeometry.h"

TikzSurface::TikzSurface(const TextMeasure& measure) : m_measure(measure) {
    for (std::ostringstream* part : {&m_vertices, &m_arrows, &m_body}) {
        part->imbue(std::locale::classic());
    }
}

std::string TikzSurface::Picture() const {
    std::ostringstream head;
    head.imbue(std::locale::classic());
    head << "\\begin{tikzpicture}[x=1pt, y=-1pt, line width=0.4pt, font=\\small, >=stealth,\n"
         << "  vertex/.style={circle, draw, inner sep=0pt, minimum size=" << m_vertexSize
         << "pt},\n"
         << "  count/.style={rectangle, draw, fill=white, inner sep=1pt, minimum size="
         << m_countSize << "pt}]\n";
    // Nodes first: a path can only name a node drawn before it.
    return head.str() + m_vertices.str() + m_arrows.str() + m_body.str() + "\\end{tikzpicture}\n";
}

std::string TikzSurface::PenOption() const {
    const TextColor color = CurrentPenColor();
    if (color == TextColor{}) {
        return "";
    }
    return "[draw={rgb,255:red," + std::to_string(color.red) + ";green," +
           std::to_string(color.green) + ";blue," + std::to_string(color.blue) + "}]";
}

void TikzSurface::BeginItem(const DrawnItem& item) {
    m_inItem = true;
    if (item.kind == DrawnItem::Kind::Vertex) {
        m_vertexSize = std::max(m_vertexSize, 2 * item.radius);
        m_vertices << "\\node[vertex] (v" << item.vertex + 1 << ") at (" << item.x << "," << item.y
                   << ") {" << item.vertex + 1 << "};\n";
        return;
    }
    m_arrows << "\\draw[->] (v" << item.vertex + 1 << ")";
    if (item.straight) {
        m_arrows << " --";
    } else {
        m_arrows << " .. controls (" << item.controls[0] << "," << item.controls[1] << ") and ("
                 << item.controls[2] << "," << item.controls[3] << ") ..";
    }
    if (item.count >= 2) {
        m_countSize = std::max(m_countSize, 2 * item.boxHalf);
        m_arrows << " node[count] {" << item.count << "}";
    }
    m_arrows << " (v" << item.head + 1 << ");\n";
}

void TikzSurface::EndItem() {
    m_inItem = false;
}

void TikzSurface::Bezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
    if (!m_inItem) {
        m_body << "\\draw" << PenOption() << " (" << x0 << "," << y0 << ") .. controls (" << x1
               << "," << y1 << ") and (" << x2 << "," << y2 << ") .. (" << x3 << "," << y3
               << ");\n";
    }
    MoveTo(x3, y3);
}

void TikzSurface::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    if (!m_inItem) {
        m_body << "\\fill (" << x1 << "," << y1 << ") -- (" << x2 << "," << y2 << ") -- (" << x3
               << "," << y3 << ") -- cycle;\n";
    }
}

TextMetrics TikzSurface::GetTextMetrics() const {
    return m_measure.GetTextMetrics();
}

int TikzSurface::TextWidth(const std::string& text) const {
    return m_measure.TextWidth(text);
}

void TikzSurface::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
                      int endY) {
    const ArcGeometry arc = ArcOf(left, top, right, bottom, startX, startY, endX, endY);
    if (arc.Empty() || m_inItem) {
        return;
    }
    if (arc.whole) {
        m_body << "\\draw" << PenOption() << " (" << arc.cx << "," << arc.cy
               << ") ellipse [x radius=" << arc.rx << ", y radius=" << arc.ry << "];\n";
        return;
    }
    // Counter-clockwise on the screen, that is with decreasing angle while y points down; as a
    // polyline of short steps, which reads the same in every TikZ version.
    const double to = arc.to >= arc.from ? arc.to - 2 * std::numbers::pi : arc.to;
    const int steps =
        std::max(2, static_cast<int>(std::ceil((arc.from - to) / (std::numbers::pi / 36))));
    m_body << "\\draw" << PenOption() << " ";
    for (int i = 0; i <= steps; ++i) {
        const double angle = arc.from + (to - arc.from) * i / steps;
        m_body << (i ? " -- (" : "(") << arc.cx + arc.rx * std::cos(angle) << ","
               << arc.cy + arc.ry * std::sin(angle) << ")";
    }
    m_body << ";\n";
}

void TikzSurface::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || m_inItem) {
        return;
    }
    // The right and bottom edges lie one pixel inside the box, as in the window.
    m_body << "\\filldraw[fill=white] (" << left << "," << top << ") rectangle (" << right - 1
           << "," << bottom - 1 << ");\n";
}

void TikzSurface::LineTo(int x, int y) {
    if (m_inItem) {
        MoveTo(x, y);
        return;
    }
    m_body << "\\draw" << PenOption() << " (" << CurrentX() << "," << CurrentY() << ") -- (" << x
           << "," << y << ");\n";
    MoveTo(x, y);
}

void TikzSurface::TextOut(int x, int y, const std::string& text) {
    TextOrigin(x, y);
    if (m_inItem) {
        TextDrawn(x, TextWidth(text));
        return;
    }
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
