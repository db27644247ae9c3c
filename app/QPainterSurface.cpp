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

void QPainterSurface::MoveTo(int x, int y) {
    m_current = QPoint(x, y);
}

void QPainterSurface::LineTo(int x, int y) {
    UseLinePen();
    const QPoint to(x, y);
    m_painter.drawLine(m_current, to);
    m_current = to;
}

void QPainterSurface::TextOut(int x, int y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    const QPoint at = m_align == TextAlign::UpdateCurrentPosition ? m_current : QPoint(x, y);
    const int width = m_metrics.horizontalAdvance(s);
    m_painter.fillRect(QRect(at.x(), at.y(), width, m_metrics.height()), Qt::white);
    m_painter.setPen(QColor(m_textColor.red, m_textColor.green, m_textColor.blue));
    m_painter.drawText(QPoint(at.x(), at.y() + m_metrics.ascent()), s);
    if (m_align == TextAlign::UpdateCurrentPosition) {
        m_current.rx() += width;
    }
}

TextColor QPainterSurface::SetTextColor(TextColor color) {
    const TextColor previous = m_textColor;
    m_textColor = color;
    return previous;
}

TextAlign QPainterSurface::SetTextAlign(TextAlign align) {
    const TextAlign previous = m_align;
    m_align = align;
    return previous;
}
