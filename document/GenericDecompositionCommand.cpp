/*
 * Computes a decomposition of the document's dimension vector and appends it to the log as one
 * wrapped result. The engine overwrites d with the summands, so nothing is formatted until
 * AppendFailure has ruled out a failed outcome. AppendDecomposition takes the label as a parameter
 * because the GenericSS command formats its result through it too.
 */
#include "document/CvorlanDoc.h"
#include "document/ResultText.h"

namespace {

const char* const kGenericLabel = ": Generic ";

}  // namespace

void CvorlanDoc::GenericDecompositionCommand() {
    if (!BeginCalculation()) {
        return;
    }
    Decomposition d = DimensionTarget();
    if (AppendFailure(m_quiver->GenericDecomposition(d), kGenericLabel)) {
        return;
    }
    AppendDecomposition(kGenericLabel, d);
}

void CvorlanDoc::AppendDecomposition(const std::string& label, const Decomposition& d) {
    std::vector<ResultItem> items;
    for (int t = 0; t < d.m_vectorCount; ++t) {
        const DimensionVector& v = d.m_vectors[t];
        const bool real = m_quiver->EulerForm(v, v) == 1;
        ResultItem item;
        const int multiplicity = d.m_multiplicities[t];
        if (multiplicity >= 2) {
            item.opening = std::to_string(multiplicity);
            item.opening += '*';
            // The width counts the whole factor as 1, so "12*" weighs no more than "2*".
            item.openingWidth = 1;
        }
        item.opening += real ? "(" : "[";
        item.closing = real ? ")" : "]";
        item.entries.assign(v.begin(), v.begin() + m_quiver->m_vertexCount);
        items.push_back(std::move(item));
    }
    AppendWrappedResult(*this, std::to_string(m_calcCount) + label + m_dimText + "=", items, "+");
}
