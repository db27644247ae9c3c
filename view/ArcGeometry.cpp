#include "view/ArcGeometry.h"

#include <cmath>

ArcGeometry ArcOf(int left, int top, int right, int bottom, int startX, int startY, int endX,
                  int endY) {
    ArcGeometry arc;
    arc.cx = (left + right) / 2.0;
    arc.cy = (top + bottom) / 2.0;
    arc.rx = (right - left - 1) / 2.0;
    arc.ry = (bottom - top - 1) / 2.0;
    arc.whole = startX == endX && startY == endY;
    if (!arc.Empty()) {
        arc.from = std::atan2((startY - arc.cy) / arc.ry, (startX - arc.cx) / arc.rx);
        arc.to = std::atan2((endY - arc.cy) / arc.ry, (endX - arc.cx) / arc.rx);
    }
    return arc;
}
