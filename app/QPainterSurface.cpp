#include "app/QPainterSurface.h"

#include <QPen>
#include <cmath>
#include <numbers>

QPainterSurface::QPainterSurface(QPainter& painter)
    : m_painter(painter), m_metrics(painter.font()) {}

void QPainterSurface::UseLinePen() {
    m_painter.setPen(QPen(Qt::black, 0));  // width 0: one pixel, whatever the scaling
}

TextMetrics QPainterSurface::GetTextMetrics() const {
    return {m_metrics.height(), m_metrics.maxWidth()};
}

int QPainterSurface::TextWidth(const std::string& text) const {
    return m_metrics.horizontalAdvance(QString::fromStdString(text));
}

void QPainterSurface::Arc(int left, int top, int right, int bottom, int startX, int startY,
                          int endX, int endY) {
    UseLinePen();
    m_painter.setBrush(Qt::NoBrush);
    const QRectF box(left, top, right - left, bottom - top);
    const QPointF centre = box.center();
    // Angles of the two radials, counter-clockwise on the screen as Qt measures them; the arc
    // runs counter-clockwise from start to end, and equal radials give the whole ellipse.
    auto angleOf = [&](int x, int y) {
        return std::atan2(centre.y() - y, x - centre.x()) * 180.0 / std::numbers::pi;
    };
    const double start = angleOf(startX, startY);
    double span = std::fmod(angleOf(endX, endY) - start + 360.0, 360.0);
    if (span <= 0.0) {
        span = 360.0;
    }
    if (span >= 360.0) {
        m_painter.drawEllipse(box);
    } else {
        m_painter.drawArc(box, static_cast<int>(start * 16), static_cast<int>(span * 16));
    }
}

void QPainterSurface::Rectangle(int left, int top, int right, int bottom) {
    UseLinePen();
    m_painter.setBrush(Qt::white);
    // The outline covers the pixels left .. right-1 and top .. bottom-1.
    m_painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QPainterSurface::LineTo(int x, int y) {
    UseLinePen();
    m_painter.drawLine(QPoint(CurrentX(), CurrentY()), QPoint(x, y));
    MoveTo(x, y);
}

void QPainterSurface::TextOut(int x, int y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    TextOrigin(x, y);
    const int width = m_metrics.horizontalAdvance(s);
    m_painter.fillRect(QRect(x, y, width, m_metrics.height()), Qt::white);
    const TextColor color = CurrentTextColor();
    m_painter.setPen(QColor(color.red, color.green, color.blue));
    m_painter.drawText(QPoint(x, y + m_metrics.ascent()), s);
    TextDrawn(x, width);
}
