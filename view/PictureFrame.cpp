#include "view/PictureFrame.h"

PictureFrame QuiverFrame(const CvorlanDoc& doc, DrawingSurface& measure, double scale) {
    DocumentDrawing drawing(doc, measure);
    drawing.SetPlacement({scale, 0, 0});
    const QuiverBounds extent = drawing.QuiverExtent();
    return {extent.Width() + 2 * kCropMargin, extent.Height() + 2 * kCropMargin,
            Placement{scale, kCropMargin - extent.left, kCropMargin - extent.top}};
}

void DrawPicture(const CvorlanDoc& doc, DrawingSurface& surface, PictureContent content,
                 const PictureFrame& frame) {
    DocumentDrawing drawing(doc, surface);
    drawing.SetPlacement(frame.placement);
    if (content == PictureContent::QuiverAlone) {
        drawing.DrawQuiverAlone();
    } else {
        drawing.Draw(frame.width, frame.height);
    }
}
