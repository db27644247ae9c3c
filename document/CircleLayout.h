#pragma once

#include <utility>

// Where vertex i of n goes when a quiver is built without a mouse: evenly on a circle, vertex 0
// at the top, clockwise, far enough apart for the window's hit tests and clear of its left and
// top edges. Returns (x, y) in view pixels.
std::pair<int, int> CirclePosition(int i, int n);
