#pragma once

#include <string>

struct TextMetrics {
    int height = 0;        // height of the font's character cell
    int maxCharWidth = 0;  // widest character of the font
};

// The sizes of text in one font, in pixels: what a layout needs of a font without drawing.
// Every drawing surface is one; a surface that writes a picture's structure (TikZ) measures
// through one given to it, as its own platform has fonts.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    virtual TextMetrics GetTextMetrics() const = 0;
    // Advance of the text, in pixels.
    virtual int TextWidth(const std::string& text) const = 0;
};
