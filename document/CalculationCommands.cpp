#include <charconv>
#include <span>
#include <string>
#include <string_view>

#include "document/Calculations.h"
#include "document/CvorlanDoc.h"
#include "document/ResultText.h"

namespace {

const char* const kVerdict = ": Dimension ";
const char* const kVerdictEnd = " is not prehomogeneous";
const char* const kEmpty = ": Perpendicular categories of ";
const char* const kEmptyEnd = " are empty";

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool IsUnwrappedResultLine(const std::string& line) {
    // After the calculation's number.
    const size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos) {
        return false;
    }
    const std::string_view rest = std::string_view(line).substr(digits);
    if (StartsWith(rest, EntryOf(Calculation::TitsForm).label) ||
        (StartsWith(rest, kVerdict) && EndsWith(rest, kVerdictEnd)) ||
        (StartsWith(rest, kEmpty) && EndsWith(rest, kEmptyEnd))) {
        return true;
    }
    for (const CalculationEntry& entry : kCalculations) {
        for (const CalculationOutcome failure :
             {CalculationOutcome::TooLarge, CalculationOutcome::NoResult}) {
            if (StartsWith(rest, entry.label) &&
                EndsWith(rest, std::string(": ") + FailureReason(failure))) {
                return true;
            }
        }
    }
    return false;
}

void CvorlanDoc::TitsFormCommand() {
    RunCalculation(Calculation::TitsForm);
}

void CvorlanDoc::GenericDecompositionCommand(int lineChars) {
    RunCalculation(Calculation::GenericDecomposition, lineChars);
}

void CvorlanDoc::PerpendicularCommand(Side side, int lineChars) {
    RunCalculation(
        side == Side::Right ? Calculation::RightPerpendicular : Calculation::LeftPerpendicular,
        lineChars);
}

void CvorlanDoc::GenericSSCommand(int lineChars) {
    RunCalculation(Calculation::GenericSS, lineChars);
}

std::optional<CalculationResult> CvorlanDoc::RunCalculation(Calculation calculation,
                                                            int lineChars) {
    if (!BeginCalculation()) {
        return std::nullopt;
    }
    CalculationResult result = Calculate(calculation, *m_quiver, m_dim);
    const std::string_view label = EntryOf(calculation).label;
    switch (result.outcome) {
        case CalculationOutcome::TitsForm: {
            // Entries have at most seven digits, so the form fits 64 bits.
            char form[24];
            const char* const end =
                std::to_chars(form, form + sizeof form, static_cast<long long>(result.titsForm))
                    .ptr;
            AppendLine(OneLineResult(
                m_calcCount, {label, m_dimText, " = ",
                              std::string_view(form, static_cast<std::size_t>(end - form))}));
            break;
        }
        case CalculationOutcome::Summands:
            AppendDecomposition(label, result.list, result.real, lineChars);
            break;
        case CalculationOutcome::Simples: {
            const int n = VertexCount();
            ResultWriter text(m_calcCount, label, m_dimText, ",", lineChars);
            for (const ExactVector& object : result.simples) {
                text.Open("(", 0);
                text.Entries(std::span(object.data(), static_cast<std::size_t>(n)));
                text.Close(')');
            }
            AppendResultText(*this, std::move(text));
            break;
        }
        case CalculationOutcome::NotPrehomogeneous:
            AppendLine(OneLineResult(m_calcCount, {kVerdict, m_dimText, kVerdictEnd}));
            break;
        case CalculationOutcome::Empty:
            AppendLine(OneLineResult(m_calcCount, {kEmpty, m_dimText, kEmptyEnd}));
            break;
        case CalculationOutcome::TooLarge:
        case CalculationOutcome::NoResult:
            AppendLine(FailureLine(m_calcCount, label, m_dimText, result.outcome));
            break;
    }
    return result;
}

void CvorlanDoc::AppendDecomposition(std::string_view label, const Decomposition& d,
                                     const std::array<bool, kVectorSize>& real, int lineChars) {
    const int n = VertexCount();
    ResultWriter text(m_calcCount, label, m_dimText, "+", lineChars);
    for (int t = 0; t < d.m_vectorCount; ++t) {
        const int multiplicity = d.m_multiplicities[t];
        const char bracket = real[t] ? '(' : '[';
        if (multiplicity >= 2) {
            // "3*(": counts one toward the width whatever the multiplicity's digits.
            char opening[16];
            char* end = std::to_chars(opening, opening + sizeof opening - 2, multiplicity).ptr;
            *end++ = '*';
            *end++ = bracket;
            text.Open(std::string_view(opening, static_cast<std::size_t>(end - opening)), 1);
        } else {
            text.Open(std::string_view(&bracket, 1), 0);
        }
        text.Entries(std::span(d.m_vectors[t].data(), static_cast<std::size_t>(n)));
        text.Close(real[t] ? ')' : ']');
    }
    AppendResultText(*this, std::move(text));
}
