#include "view/ArrowGroups.h"

#include "engine/Quiver.h"

ArrowGroups GroupArrows(const Quiver& quiver, int vertex) {
    ArrowGroups result;
    for (int slot = 0; slot < kMaxArrowsPerVertex; ++slot) {
        const int target = quiver.ArrowTarget(vertex, slot);
        if (target < 0) {
            break;
        }
        int g = 0;
        while (g < result.size && result.groups[g].target != target) {
            ++g;
        }
        if (g < result.size) {
            ++result.groups[g].count;
        } else if (result.size < static_cast<int>(result.groups.size())) {
            // There are fewer targets than vertices, so a full list cannot occur.
            result.groups[result.size++] = ArrowGroup{target, 1};
        }
    }
    return result;
}
