/*
 * Refines the generic decomposition in a second engine step and logs the outcome in the same
 * format.
 */
#include "document/CvorlanDoc.h"
#include "document/ResultText.h"

namespace {

const char* const kGenericSSLabel = ": GenericSS ";

}  // namespace

void CvorlanDoc::GenericSSCommand() {
    if (!BeginCalculation()) {
        return;
    }
    Decomposition generic = DimensionTarget();
    const int summands = m_quiver->GenericDecomposition(generic);
    Decomposition semiSimple = generic;
    // A negative count is a failure: it is passed on as the outcome, so the second step never
    // starts from a failed first one.
    const int outcome = summands < 0 ? summands : m_quiver->GenericSSDecomposition(semiSimple);
    if (AppendFailure(outcome, kGenericSSLabel)) {
        return;
    }
    AppendDecomposition(kGenericSSLabel, semiSimple);
}
