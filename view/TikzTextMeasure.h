#pragma once

#include <string>

#include "view/TextMeasure.h"

// The sizes of DejaVu Sans at 9 pixels (kTikzFontPixels) as cairo gives them with its hinted
// metrics, the font a TikZ picture is measured with: whole-pixel advances of the printable
// ASCII characters, the only ones the program draws, without kerning. For the platforms
// without cairo (the web page), so that their TikZ pictures are those of the desktop program.
// Any other character counts as the widest.
class TikzTextMeasure : public TextMeasure {
public:
    TextMetrics GetTextMetrics() const override;
    int TextWidth(const std::string& text) const override;
};
