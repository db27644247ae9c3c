#include "view/TikzTextMeasure.h"

#include <array>

namespace {

// Advances of ' ' to '~', in pixels.
constexpr std::array<unsigned char, 95> kAdvances = {
    3, 4, 4, 8, 6, 9, 7, 2, 4, 4, 5, 8, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 8, 8, 8, 5,
    9, 6, 6, 6, 7, 6, 5, 7, 7, 3, 3, 6, 5, 8, 7, 7, 5, 7, 6, 6, 6, 7, 6, 9, 6, 6, 6, 4, 3, 4, 8, 5,
    5, 6, 6, 5, 6, 6, 3, 6, 6, 3, 3, 5, 3, 9, 6, 6, 6, 6, 4, 5, 4, 6, 5, 7, 5, 5, 5, 6, 3, 6, 8};

// Ascent 9 and descent 3 pixels; 'M' and '@' are the widest.
constexpr TextMetrics kMetrics{12, 9};

}  // namespace

TextMetrics TikzTextMeasure::GetTextMetrics() const {
    return kMetrics;
}

int TikzTextMeasure::TextWidth(const std::string& text) const {
    int width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte <= '~') {
            width += kAdvances[byte - ' '];
        } else if ((byte & 0xC0) != 0x80) {  // one character of UTF-8, not its continuation
            width += kMetrics.maxCharWidth;
        }
    }
    return width;
}
