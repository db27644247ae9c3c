#pragma once

#include <string>

#include "view/PictureFrame.h"

class CvorlanDoc;
class TextMeasure;

// The document as a TikZ picture for LaTeX (TikzSurface), as a window `height` pixels high
// shows it or the quiver alone. It is scaled to fit the text width of an article, the circles
// and texts keeping their size, and its texts wrap at that width. `measure` gives the sizes of
// a 9-pixel sans-serif font (kTikzFontPixels), the platform's own.
std::string TikzPicture(const CvorlanDoc& doc, int height, PictureContent content,
                        const TextMeasure& measure);
