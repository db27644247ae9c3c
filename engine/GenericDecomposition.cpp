#include <array>

#include "engine/ArrowCounts.h"
#include "engine/Decomposition.h"
#include "engine/DecompositionList.h"
#include "engine/IntegerPasses.h"
#include "engine/Quiver.h"

using namespace calc;

namespace {

// The generic decomposition of the record's target, written to the record as
// Quiver::GenericDecomposition promises.
template <class Int>
CountOrOutcome GenericDecompositionInto(Quiver& quiver, Decomposition& d) {
    const ArrowCounts<Int> q = ArrowCounts<Int>::Of(quiver);
    std::array<Int, kVectorSize> target{};
    for (int v = 0; v < q.m_n; ++v) {
        target[v] = d.m_target[v];
    }
    WorkList<Int> list(q);
    const CountOrOutcome outcome = GenericDecomposition<Int>(q, target, list);
    if (!outcome.Done()) {
        return outcome;
    }
    const int size = list.Size();
    std::array<DimensionVector, kVectorSize> vectors;  // [k] written whole for every k < size
    for (int k = 0; k < size; ++k) {
        if (!Fits32(list.Multiplicity(k)) || !ToDimensionVector(list.Vector(k), vectors[k])) {
            return Outcome::OutOfRange;
        }
    }
    if (!PassHolds<Int>()) {
        return Outcome::OutOfRange;  // a pass that did not hold writes nothing
    }
    for (int k = 0; k < size; ++k) {
        d.m_multiplicities[k] = ToInt(list.Multiplicity(k));
        d.m_vectors[k] = vectors[k];
    }
    d.m_vectorCount = size;
    return size;
}

}  // namespace

CountOrOutcome Quiver::GenericDecomposition(Decomposition& d) {
    d.m_vectorCount = 0;
    const CountOrOutcome outcome = InMachineOrExactIntegers(
        [&](auto integers) { return GenericDecompositionInto<decltype(integers)>(*this, d); });
    if (!outcome.Done()) {
        // No list at all rather than part of one.
        const int vertexCount = d.m_vertexCount;
        const DimensionVector target = d.m_target;
        d.Reset(vertexCount);
        d.m_target = target;
    }
    return outcome;
}
