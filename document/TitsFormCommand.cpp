#include "document/CvorlanDoc.h"

namespace {

const char* const kTitsLabel = ": Tits form of ";

}  // namespace

void CvorlanDoc::TitsFormCommand() {
    if (!BeginCalculation()) {
        return;
    }
    // Entries have at most seven digits, so the form is exact in 64 bits.
    const std::int64_t value = m_quiver->EulerForm(m_dim, m_dim);
    AppendLine(std::to_string(m_calcCount) + kTitsLabel + m_dimText + " = " +
               std::to_string(value));
}
