#pragma once

// Which perpendicular category of a dimension vector is meant: the right one (the objects X
// with Hom(d, X) = Ext(d, X) = 0) or the left one (Hom(X, d) = Ext(X, d) = 0).
enum class Side { Right, Left };
