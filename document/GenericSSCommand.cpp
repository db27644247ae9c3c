#include "document/CvorlanDoc.h"
#include "document/ResultText.h"

namespace {

const char* const kGenericSSLabel = ": GenericSS ";

}  // namespace

void CvorlanDoc::GenericSSCommand() {
    if (!BeginCalculation()) {
        return;
    }
    const int n = m_quiver->m_vertexCount;
    Decomposition generic;
    generic.Reset(n);
    for (int i = 0; i < n; ++i) {
        generic.m_target[i] = m_dim[i];
    }
    const int summands = m_quiver->GenericDecomposition(generic);
    Decomposition semiSimple = generic;
    const int outcome = summands < 0 ? summands : m_quiver->GenericSSDecomposition(semiSimple);
    if (outcome == Quiver::kOutOfRange) {
        AppendLine(OutOfRangeLine(m_calcCount, kGenericSSLabel, m_dimText));
        return;
    }
    if (outcome < 0) {
        AppendLine(NoResultLine(m_calcCount, kGenericSSLabel, m_dimText));
        return;
    }
    AppendDecomposition(kGenericSSLabel, semiSimple);
}
