#pragma once

#include <vector>

#include "engine/ExactVector.h"
#include "engine/Outcome.h"

struct Decomposition;
class Quiver;

// Quiver::PerpendicularCategory for the inputs whose path counts, derived quivers or vectors on
// the way outgrow the slot store and 32-bit vectors: the same steps (generic decompositions,
// perpendicular categories of one vector, derived quivers) on arrow-count matrices in exact
// integers, which stay 128-bit machine integers while values fit. Where both calculations answer
// they answer alike. Returns what Quiver::PerpendicularCategory returns; OutOfRange only when a
// simple object itself does not fit a 32-bit vector.
Counted BigPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                                 Decomposition& result);

// The same simple objects in the same order, exact whatever their size: `objects` holds just
// them. A failure leaves `objects` as it was.
Counted BigPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                                 std::vector<ExactVector>& objects);

// Quiver::PerpendicularOfVector the same way.
Counted BigPerpendicularOfVector(Quiver& q, bool right, Decomposition& record);

// Quiver::GenericDecomposition the same way.
Counted BigGenericDecomposition(Quiver& q, Decomposition& d);
