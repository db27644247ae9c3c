#include "engine/BigPerpendicular.h"
#include "engine/ExactPerpendicular.h"
#include "engine/Quiver.h"

// Both run on arrow-count matrices: path counts, derived quivers and the vectors on the way may
// outgrow 32 bits and the slot rows even where the simple objects are small.

Counted Quiver::PerpendicularOfVector(bool right, Decomposition& record) {
    return BigPerpendicularOfVector(*this, right, record);
}

Counted Quiver::PerpendicularCategory(bool right, const Decomposition& summands,
                                      Decomposition& result) {
    return BigPerpendicularCategory(*this, right, summands, result);
}

Counted ExactPerpendicularCategory(Quiver& q, bool right, const Decomposition& summands,
                                   std::vector<ExactVector>& objects) {
    return BigPerpendicularCategory(q, right, summands, objects);
}
