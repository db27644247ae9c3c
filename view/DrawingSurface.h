#pragma once

#include <array>
#include <string>

#include "view/TextMeasure.h"

// The only drawing operations the program uses, in integer client pixels with the origin at the
// top left and y downwards. Defaults: thin black pen, white fill, black text on an opaque white
// text cell, the surface's default font, normal text alignment.

struct TextColor {
    int red = 0, green = 0, blue = 0;
    bool operator==(const TextColor&) const = default;
};

// What the calls between BeginItem and EndItem draw, for surfaces that write a picture's
// structure rather than its strokes (a TikZ picture names its vertices and draws arrows with
// its own tips). Coordinates are those of the calls.
struct DrawnItem {
    enum class Kind { Vertex, Arrow } kind = Kind::Vertex;
    int vertex = -1;               // a vertex, or an arrow's tail (numbered from 0)
    int head = -1;                 // an arrow's head
    int count = 0;                 // parallel arrows; a box is drawn from 2 on
    int x = 0, y = 0, radius = 0;  // a vertex's centre and circle
    bool straight = true;
    // A bent arrow from centre to centre: the curve's two control points.
    std::array<int, 4> controls{};
    int boxX = 0, boxY = 0, boxHalf = 0;  // centre and half side of the count box
};

enum class TextAlign {
    Normal,                 // TextOut draws at its x and y
    UpdateCurrentPosition,  // TextOut draws at the current position and moves it past the text
};

// A surface measures its text in its current font (TextMeasure).
class DrawingSurface : public TextMeasure {
public:
    // Outline of the ellipse inscribed in the box, from the start radial to the end radial;
    // equal start and end points give the whole ellipse.
    virtual void Arc(int left, int top, int right, int bottom, int startX, int startY, int endX,
                     int endY) = 0;
    // Outlined with the pen and filled with the fill.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Line from the current position; the current position moves to (x, y).
    virtual void LineTo(int x, int y) = 0;
    // Text whose character cell has its top-left corner at (x, y), over an opaque cell.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Both return the previous setting.
    virtual TextColor SetTextColor(TextColor color) = 0;
    virtual TextAlign SetTextAlign(TextAlign align) = 0;

    // Cubic Bezier curve from (x0, y0) with the two control points to (x3, y3); the current
    // position ends there. This default draws it as short lines.
    virtual void Bezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3);
    // A triangle filled with the pen's colour: an arrowhead. This default outlines it.
    virtual void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3);
    // Colour of the pen for every line, outline and arrowhead; returns the previous one. This
    // default keeps black.
    virtual TextColor SetPenColor(TextColor color);
    virtual void BeginItem(const DrawnItem&) {}
    virtual void EndItem() {}
};
