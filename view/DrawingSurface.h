#pragma once

#include <string>

// The only drawing operations the program uses, in integer client pixels with the origin at the
// top left and y downwards. Defaults: thin black pen, white fill, black text on an opaque white
// text cell, the surface's default font, normal text alignment.
struct TextMetrics {
    int height = 0;        // height of the font's character cell
    int maxCharWidth = 0;  // widest character of the font
};

struct TextColor {
    int red = 0, green = 0, blue = 0;
    bool operator==(const TextColor&) const = default;
};

enum class TextAlign {
    Normal,                 // TextOut draws at its x and y
    UpdateCurrentPosition,  // TextOut draws at the current position and moves it past the text
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual TextMetrics GetTextMetrics() const = 0;
    // Advance of the text in the current font, in pixels.
    virtual int TextWidth(const std::string& text) const = 0;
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
};
