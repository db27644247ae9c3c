#pragma once

#include <array>

#include "engine/DimensionVector.h"

class Quiver;

// The parallel arrows from one vertex to one target, drawn as a single arrow.
struct ArrowGroup {
    int target = -1;
    int count = 0;
};

// The arrows leaving one vertex, one group per target in the order of each target's first slot.
struct ArrowGroups {
    std::array<ArrowGroup, kVectorSize> groups{};
    int size = 0;
};

// Reads the slots of `vertex` up to the first empty one. Example: slots holding 3, 5, 3 give
// the groups (3, 2) and (5, 1). A vertex out of range has no groups.
ArrowGroups GroupArrows(const Quiver& quiver, int vertex);
