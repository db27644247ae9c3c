/*
 * Logs the right or left perpendicular category of the document's dimension vector. The generic
 * decomposition has to come first: its summands decide both early exits and are then the input of
 * PerpendicularCategory. Each of those exits writes a single line, while a computed category goes
 * through the wrapping.
 */
#include "document/CvorlanDoc.h"
#include "document/ResultText.h"

namespace {

const char* const kRightLabel = ": RPerpCtgry of ";
const char* const kLeftLabel = ": LPerpCtgry of ";
const char* const kVerdict = ": Dimension ";
const char* const kVerdictEnd = " is not prehomogeneous";
const char* const kEmpty = ": Perpendicular categories of ";
const char* const kEmptyEnd = " are empty";

}  // namespace

void CvorlanDoc::PerpendicularCommand(bool right) {
    if (!BeginCalculation()) {
        return;
    }
    const int n = m_quiver->m_vertexCount;
    const std::string label = right ? kRightLabel : kLeftLabel;
    const std::string number = std::to_string(m_calcCount);
    Decomposition generic = DimensionTarget();
    if (AppendFailure(m_quiver->GenericDecomposition(generic), label)) {
        return;
    }

    // Prehomogeneous: every summand has a positive Tits form.
    for (int t = 0; t < generic.m_vectorCount; ++t) {
        const DimensionVector& v = generic.m_vectors[t];
        // One summand with a form of 0 or less settles the verdict; multiplicities play no part.
        if (m_quiver->EulerForm(v, v) <= 0) {
            AppendLine(number + kVerdict + m_dimText + kVerdictEnd);
            return;
        }
    }
    // n summands leave no simple object for either side.
    if (generic.m_vectorCount == n) {
        // With 3 vertices, 3 summands end here and 2 go on. The line names no side because it
        // holds for both.
        AppendLine(number + kEmpty + m_dimText + kEmptyEnd);
        return;
    }

    Decomposition category;
    category.Reset(n);
    if (AppendFailure(m_quiver->PerpendicularCategory(right, generic, category), label)) {
        return;
    }
    std::vector<ResultItem> items;
    for (int t = 0; t < category.m_vectorCount; ++t) {
        ResultItem item;
        item.opening = "(";
        item.closing = ")";
        // Only the first n entries belong to vertices of this quiver.
        item.entries.assign(category.m_vectors[t].begin(), category.m_vectors[t].begin() + n);
        items.push_back(std::move(item));
    }
    AppendWrappedResult(*this, number + label + m_dimText + "=", items, ",");
}
