// DrawingSurface on the page's <canvas>: every call goes to the canvas's 2D context, which the
// page's script keeps in Module.ctx. Coordinates are the view's client pixels; the script scales
// the context for the screen's pixel ratio.
#include "web/CanvasSurface.h"

#include <emscripten.h>

#include <cmath>

#include "view/ArcGeometry.h"

namespace {

// clang-format off
EM_JS(int, JsTextWidth, (const char* text), {
    return Math.round(Module.ctx.measureText(UTF8ToString(text)).width);
});
EM_JS(void, JsTextMetrics, (int* height, int* ascent, int* maxChar), {
    const m = Module.ctx.measureText("Mg");
    const a = Math.ceil(m.fontBoundingBoxAscent || m.actualBoundingBoxAscent);
    // Chromium rounds the font's box to whole pixels; a pixel more below keeps the descenders
    // of one row clear of the next row's opaque cell.
    const d = Math.ceil(m.fontBoundingBoxDescent || m.actualBoundingBoxDescent) + 1;
    HEAP32[height >> 2] = a + d;
    HEAP32[ascent >> 2] = a;
    HEAP32[maxChar >> 2] = Math.ceil(Module.ctx.measureText("W").width);
});
EM_JS(void, JsStroke, (int r, int g, int b), {
    Module.ctx.strokeStyle = `rgb(${r},${g},${b})`;
    Module.ctx.lineWidth = 1;
    Module.ctx.stroke();
});
EM_JS(void, JsLine, (int x0, int y0, int x1, int y1), {
    const c = Module.ctx;
    c.beginPath();
    c.moveTo(x0 + 0.5, y0 + 0.5);
    c.lineTo(x1 + 0.5, y1 + 0.5);
});
EM_JS(void, JsBezier, (int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3), {
    const c = Module.ctx;
    c.beginPath();
    c.moveTo(x0 + 0.5, y0 + 0.5);
    c.bezierCurveTo(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, x3 + 0.5, y3 + 0.5);
});
EM_JS(void, JsTriangle, (int x1, int y1, int x2, int y2, int x3, int y3, int r, int g, int b), {
    const c = Module.ctx;
    c.beginPath();
    c.moveTo(x1 + 0.5, y1 + 0.5);
    c.lineTo(x2 + 0.5, y2 + 0.5);
    c.lineTo(x3 + 0.5, y3 + 0.5);
    c.closePath();
    c.fillStyle = `rgb(${r},${g},${b})`;
    c.fill();
});
EM_JS(void, JsEllipse, (double cx, double cy, double rx, double ry, double from, double to,
                        int whole), {
    const c = Module.ctx;
    c.beginPath();
    if (whole) {
        c.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
    } else {
        c.ellipse(cx, cy, rx, ry, 0, from, to, true);
    }
});
EM_JS(void, JsBox, (int left, int top, int width, int height), {
    const c = Module.ctx;
    c.beginPath();
    c.rect(left + 0.5, top + 0.5, width - 1, height - 1);
    c.fillStyle = "#fff";
    c.fill();
});
EM_JS(void, JsText, (int x, int y, int width, int height, int ascent, const char* text, int r,
                     int g, int b), {
    const c = Module.ctx;
    c.fillStyle = "#fff";
    c.fillRect(x, y, width, height);
    c.fillStyle = `rgb(${r},${g},${b})`;
    c.textBaseline = "alphabetic";
    c.fillText(UTF8ToString(text), x, y + ascent);
});
// clang-format on

}  // namespace

CanvasSurface::CanvasSurface() {
    JsTextMetrics(&m_metrics.height, &m_ascent, &m_metrics.maxCharWidth);
}

TextMetrics CanvasSurface::GetTextMetrics() const {
    return m_metrics;
}

int CanvasSurface::TextWidth(const std::string& text) const {
    return JsTextWidth(text.c_str());
}

void CanvasSurface::Stroke() {
    const TextColor pen = CurrentPenColor();
    JsStroke(pen.red, pen.green, pen.blue);
}

void CanvasSurface::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
                        int endY) {
    const ArcGeometry arc = ArcOf(left, top, right, bottom, startX, startY, endX, endY);
    if (arc.Empty()) {
        return;
    }
    JsEllipse(arc.cx, arc.cy, arc.rx, arc.ry, arc.from, arc.to, arc.whole ? 1 : 0);
    Stroke();
}

void CanvasSurface::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    JsBox(left, top, right - left, bottom - top);
    Stroke();
}

void CanvasSurface::LineTo(int x, int y) {
    JsLine(CurrentX(), CurrentY(), x, y);
    Stroke();
    MoveTo(x, y);
}

void CanvasSurface::Bezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
    JsBezier(x0, y0, x1, y1, x2, y2, x3, y3);
    Stroke();
    MoveTo(x3, y3);
}

void CanvasSurface::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    const TextColor pen = CurrentPenColor();
    JsTriangle(x1, y1, x2, y2, x3, y3, pen.red, pen.green, pen.blue);
    JsLine(x1, y1, x2, y2);  // the outline's first edge keeps the stroke's weight
    Stroke();
}

void CanvasSurface::TextOut(int x, int y, const std::string& text) {
    TextOrigin(x, y);
    const int width = TextWidth(text);
    const TextColor color = CurrentTextColor();
    JsText(x, y, width, m_metrics.height, m_ascent, text.c_str(), color.red, color.green,
           color.blue);
    TextDrawn(x, width);
}
