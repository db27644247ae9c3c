#include "cli/CalculationJson.h"

#include <charconv>

#include "document/ResultText.h"

// Written by hand rather than through a JSON library's tree: batch runs write one of these for
// every calculation, and every text in them is one of the fixed ASCII texts below, which need no
// escaping.

namespace {

void AppendNumber(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendVector(std::string& out, const DimensionVector& v, int n) {
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendNumber(out, v[i]);
    }
    out += ']';
}

// Entries of any size as JSON integers: their decimal digits, without quotes.
void AppendVector(std::string& out, const ExactVector& v, int n) {
    out += '[';
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            out += ',';
        }
        out += v[i].ToDecimal();
    }
    out += ']';
}

}  // namespace

void AppendCalculationJson(std::string& out, Calculation calculation,
                           const CalculationResult& result, int n, const DimensionVector& dim) {
    out += R"({"command":")";
    out += EntryOf(calculation).name;
    out += R"(","dim":)";
    AppendVector(out, dim, n);
    const Decomposition& list = result.list;
    switch (result.outcome) {
        case CalculationOutcome::TitsForm:
            // Entries of the calculator have at most seven digits: the form fits 64 bits.
            out += R"(,"tits_form":)";
            AppendNumber(out, static_cast<long long>(result.titsForm));
            break;
        case CalculationOutcome::Summands:
            out += R"(,"summands":[)";
            for (int t = 0; t < list.m_vectorCount; ++t) {
                out += t > 0 ? R"(,{"vector":)" : R"({"vector":)";
                AppendVector(out, list.m_vectors[t], n);
                out += R"(,"multiplicity":)";
                AppendNumber(out, list.m_multiplicities[t]);
                out += result.real[t] ? R"(,"real":true})" : R"(,"real":false})";
            }
            out += ']';
            break;
        case CalculationOutcome::Simples:
            out += R"(,"simples":[)";
            for (std::size_t t = 0; t < result.simples.size(); ++t) {
                if (t > 0) {
                    out += ',';
                }
                AppendVector(out, result.simples[t], n);
            }
            out += ']';
            break;
        case CalculationOutcome::NotPrehomogeneous:
            out += R"(,"verdict":"not prehomogeneous")";
            break;
        case CalculationOutcome::Empty:
            out += R"(,"verdict":"empty","simples":[])";
            break;
        case CalculationOutcome::TooLarge:
        case CalculationOutcome::NoResult:
            out += result.outcome == CalculationOutcome::TooLarge
                       ? R"(,"failure":"too large","message":")"
                       : R"(,"failure":"no result","message":")";
            out += FailureReason(result.outcome);
            out += '"';
            break;
    }
    out += '}';
}
