#include "document/CircleLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kNeighbourDistance = 70.0;  // well above the 40 pixels the editor keeps
constexpr double kLeastRadius = 110.0;
constexpr double kMargin = 50.0;
}  // namespace

std::pair<int, int> CirclePosition(int i, int n) {
    // Neighbours on a circle of radius r with n points lie 2r sin(pi/n) apart.
    const double radius =
        n < 2 ? kLeastRadius
              : std::max(kLeastRadius, kNeighbourDistance / (2 * std::sin(std::numbers::pi / n)));
    const double centre = kMargin + radius;
    const double angle = 2 * std::numbers::pi * i / std::max(n, 1);
    return {static_cast<int>(std::lround(centre + radius * std::sin(angle))),
            static_cast<int>(std::lround(centre - radius * std::cos(angle)))};
}
