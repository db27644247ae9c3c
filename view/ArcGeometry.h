#pragma once

// The part of an ellipse that DrawingSurface::Arc asks for, in the picture's coordinates: the
// ellipse inscribed in the box, its outline through the centres of the box's edge pixels (as a
// box's outline runs), from the angle of the start radial to that of the end radial (as atan2
// gives them in the ellipse's own unit circle, y downwards).
struct ArcGeometry {
    double cx = 0, cy = 0;  // centre
    double rx = 0, ry = 0;  // radii; not positive for a box without inside
    double from = 0, to = 0;
    bool whole = false;  // equal start and end points: the whole ellipse

    bool Empty() const { return rx <= 0.0 || ry <= 0.0; }
};

ArcGeometry ArcOf(int left, int top, int right, int bottom, int startX, int startY, int endX,
                  int endY);
