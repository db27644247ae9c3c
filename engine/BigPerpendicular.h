#pragma once

struct Decomposition;
class Quiver;

// Quiver::PerpendicularCategory for the inputs whose path counts, derived quivers or vectors on
// the way outgrow the slot store and 32-bit vectors: the same steps (generic decompositions,
// perpendicular categories of one vector, derived quivers) on arrow-count matrices, first in
// checked 128-bit integers and, when a number outgrows them, in exact integers of any size. Where
// both calculations answer they answer alike. Returns what Quiver::PerpendicularCategory returns;
// kOutOfRange only when a simple object itself does not fit a 32-bit vector.
int BigPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                             Decomposition& result);
