#pragma once

#include <QFontMetrics>
#include <QPainter>

#include "view/StatefulSurface.h"

// DrawingSurface on a QPainter: thin black pen, white fill, text over an opaque white cell in
// the painter's font (the application's default font when painting a widget).
class QPainterSurface : public StatefulSurface {
public:
    explicit QPainterSurface(QPainter& painter);

    TextMetrics GetTextMetrics() const override;
    int TextWidth(const std::string& text) const override;
    void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    void UseLinePen();

    QPainter& m_painter;
    QFontMetrics m_metrics;
};
