#include "cli/CalculationJson.h"

#include "document/ResultText.h"

namespace {

nlohmann::json Vector(const DimensionVector& v, int n) {
    return nlohmann::json(std::vector<int>(v.begin(), v.begin() + n));
}

}  // namespace

nlohmann::json CalculationJson(Calculation calculation, const CalculationResult& result, int n,
                               const DimensionVector& dim) {
    nlohmann::json object = {{"command", EntryOf(calculation).name}, {"dim", Vector(dim, n)}};
    const Decomposition& list = result.list;
    switch (result.outcome) {
        case CalculationOutcome::TitsForm:
            // Entries of the calculator have at most seven digits: the form fits 64 bits.
            object["tits_form"] = static_cast<long long>(result.titsForm);
            break;
        case CalculationOutcome::Summands: {
            nlohmann::json summands = nlohmann::json::array();
            for (int t = 0; t < list.m_vectorCount; ++t) {
                summands.push_back({{"vector", Vector(list.m_vectors[t], n)},
                                    {"multiplicity", list.m_multiplicities[t]},
                                    {"real", result.real[t]}});
            }
            object["summands"] = std::move(summands);
            break;
        }
        case CalculationOutcome::Simples: {
            nlohmann::json simples = nlohmann::json::array();
            for (int t = 0; t < list.m_vectorCount; ++t) {
                simples.push_back(Vector(list.m_vectors[t], n));
            }
            object["simples"] = std::move(simples);
            break;
        }
        case CalculationOutcome::NotPrehomogeneous:
            object["verdict"] = "not prehomogeneous";
            break;
        case CalculationOutcome::Empty:
            object["verdict"] = "empty";
            object["simples"] = nlohmann::json::array();
            break;
        case CalculationOutcome::TooLarge:
        case CalculationOutcome::NoResult:
            object["failure"] =
                result.outcome == CalculationOutcome::TooLarge ? "too large" : "no result";
            object["message"] = FailureReason(result.outcome);
            break;
    }
    return object;
}
