#pragma once

#include <cmath>
#include <limits>

// Every real value becomes a pixel coordinate or size by truncation toward zero (2.7 gives 2,
// -2.7 gives -2). A value beyond the range of int saturates and NaN gives 0, so a degenerate
// font or window can never make the conversion undefined.
inline int TruncatePixel(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// f drawing units in whole pixels: u times f in double precision, truncated. Every size of the
// picture except the arrowheads and the dimension line's left edge is such a multiple of u.
inline int Units(float unit, double f) {
    return TruncatePixel(f * static_cast<double>(unit));
}
