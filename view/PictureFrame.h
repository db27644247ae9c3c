#pragma once

#include "view/DocumentDrawing.h"

class CvorlanDoc;
class DrawingSurface;

// What a picture of a document shows: the window's client area with its status and result
// text, or the quiver alone (vertices, arrows, count boxes and the dimension entries if any is
// set) cropped to the drawing with a small margin, as for a paper.
enum class PictureContent { Window, QuiverAlone };

// Room around the quiver alone, in pixels (in points for TikZ).
inline constexpr int kCropMargin = 8;

// The size of a picture and where it puts the vertices.
struct PictureFrame {
    int width = 0, height = 0;
    Placement placement;
};

// The quiver alone at `scale`, shifted to the margin, measured with the surface's font.
PictureFrame QuiverFrame(const CvorlanDoc& doc, DrawingSurface& measure, double scale = 1.0);

// The document's picture on `surface` within `frame`.
void DrawPicture(const CvorlanDoc& doc, DrawingSurface& surface, PictureContent content,
                 const PictureFrame& frame);
