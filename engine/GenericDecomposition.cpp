#include "engine/BigPerpendicular.h"
#include "engine/Decomposition.h"
#include "engine/Quiver.h"

Counted Quiver::GenericDecomposition(Decomposition& d) {
    d.m_vectorCount = 0;
    const Counted outcome = BigGenericDecomposition(*this, d);
    if (!outcome.Done()) {
        // No list at all rather than part of one.
        const int vertexCount = d.m_vertexCount;
        const DimensionVector target = d.m_target;
        d.Reset(vertexCount);
        d.m_target = target;
    }
    return outcome;
}
