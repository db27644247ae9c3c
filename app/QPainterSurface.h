#pragma once

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>

#include "view/DrawingSurface.h"

// DrawingSurface on a QPainter: thin black pen, white fill, text over an opaque white cell in
// the painter's font (the application's default font when painting a widget).
class QPainterSurface : public DrawingSurface {
public:
    explicit QPainterSurface(QPainter& painter);

    TextMetrics GetTextMetrics() const override;
    void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
             int endY) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    TextColor SetTextColor(TextColor color) override;
    TextAlign SetTextAlign(TextAlign align) override;

private:
    void UseLinePen();

    QPainter& m_painter;
    QFontMetrics m_metrics;
    QPoint m_current;
    TextColor m_textColor{};
    TextAlign m_align = TextAlign::Normal;
};
