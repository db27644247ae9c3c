#include "view/TikzPicture.h"

#include "view/TikzSurface.h"

namespace {

// The text width of LaTeX's article class at 10 pt is 345 pt; a TikZ picture keeps inside it.
constexpr double kTikzWidth = 340.0;

// The scale at which the drawing (the quiver alone, or the window's picture from its left edge)
// is at most the TikZ width wide; the circles and texts keep their size.
double TikzScale(const CvorlanDoc& doc, DrawingSurface& measure, PictureContent content) {
    double scale = 1.0;
    for (int round = 0; round < 4; ++round) {
        DocumentDrawing drawing(doc, measure);
        drawing.SetPlacement({scale, 0, 0});
        const QuiverBounds extent = drawing.QuiverExtent();
        const double width = content == PictureContent::QuiverAlone
                                 ? extent.Width() + 2.0 * kCropMargin
                                 : extent.right + static_cast<double>(kCropMargin);
        if (width <= kTikzWidth) {
            break;
        }
        scale *= kTikzWidth / width * 0.98;
    }
    return scale;
}

}  // namespace

std::string TikzPicture(const CvorlanDoc& doc, int height, PictureContent content,
                        const TextMeasure& measure) {
    TikzSurface surface(measure);
    const double scale = TikzScale(doc, surface, content);
    const PictureFrame frame =
        content == PictureContent::QuiverAlone
            ? QuiverFrame(doc, surface, scale)
            : PictureFrame{static_cast<int>(kTikzWidth), height, {scale, 0, 0}};
    DrawPicture(doc, surface, content, frame);
    return surface.Picture();
}
