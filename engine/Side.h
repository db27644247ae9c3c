#pragma once

// Which side of a calculation: the right or the left perpendicular category, or for path counts,
// paths from a vertex (Right: projective vectors) or to it (Left: injective vectors).
enum class Side { Right, Left };
