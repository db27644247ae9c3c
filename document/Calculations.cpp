#include "document/Calculations.h"

#include "engine/EulerMatrix.h"
#include "engine/ExactPerpendicular.h"
#include "engine/Quiver.h"
#include "engine/Side.h"

const CalculationEntry& EntryOf(Calculation calculation) {
    for (const CalculationEntry& entry : kCalculations) {
        if (entry.calculation == calculation) {
            return entry;
        }
    }
    return kCalculations[0];
}

const CalculationEntry* FindCalculation(std::string_view name) {
    for (const CalculationEntry& entry : kCalculations) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

std::string CalculationNames() {
    std::string names;
    for (std::size_t k = 0; k < kCalculations.size(); ++k) {
        if (k > 0) {
            names += k + 1 < kCalculations.size() ? ", " : " and ";
        }
        names += kCalculations[k].name;
    }
    return names;
}

namespace {

CalculationOutcome FailureOf(Outcome outcome) {
    return outcome == Outcome::OutOfRange ? CalculationOutcome::TooLarge
                                          : CalculationOutcome::NoResult;
}

CalculationResult Failure(Outcome outcome) {
    CalculationResult result;
    result.outcome = FailureOf(outcome);
    return result;
}

// The summands of `d` into `result`: of its list, the places of the vectors only.
void WriteSummands(const Decomposition& d, const EulerMatrix& form, CalculationResult& result) {
    result.outcome = CalculationOutcome::Summands;
    Decomposition& list = result.list;
    list.m_vertexCount = d.m_vertexCount;
    list.m_target = d.m_target;
    list.m_vectorCount = d.m_vectorCount;
    for (int t = 0; t < d.m_vectorCount; ++t) {
        list.m_vectors[t] = d.m_vectors[t];
        list.m_multiplicities[t] = d.m_multiplicities[t];
        result.real[t] = form.Square(d.m_vectors[t]) == 1;
    }
}

CalculationResult Perpendicular(Side side, Quiver& q, const Decomposition& generic,
                                const EulerMatrix& form) {
    CalculationResult result;
    // Prehomogeneous: every summand has a positive Tits form.
    for (int t = 0; t < generic.m_vectorCount; ++t) {
        if (form.Square(generic.m_vectors[t]) <= 0) {
            result.outcome = CalculationOutcome::NotPrehomogeneous;
            return result;
        }
    }
    // n summands leave no simple object for either side.
    if (generic.m_vectorCount == q.m_vertexCount) {
        result.outcome = CalculationOutcome::Empty;
        return result;
    }
    const CountOrOutcome outcome = ExactPerpendicularCategory(q, side, generic, result.simples);
    if (!outcome.Done()) {
        return Failure(outcome.outcome);
    }
    result.outcome = CalculationOutcome::Simples;
    return result;
}

}  // namespace

CalculationsOfVector::CalculationsOfVector(Quiver& q, const DimensionVector& dim)
    : m_quiver(q), m_form(q) {
    m_generic.m_vertexCount = q.m_vertexCount;  // the rest is zero, as Reset leaves it
    for (int i = 0; i < q.m_vertexCount; ++i) {
        m_generic.m_target[i] = dim[i];
    }
}

CalculationResult CalculationsOfVector::Run(Calculation calculation) {
    CalculationResult result;
    RunInto(calculation, result);
    return result;
}

void CalculationsOfVector::RunInto(Calculation calculation, CalculationResult& result) {
    Quiver& q = m_quiver;
    const EulerMatrix& form = m_form;
    if (calculation == Calculation::TitsForm) {
        result.outcome = CalculationOutcome::TitsForm;
        result.titsForm = form.Square(m_generic.m_target);
        return;
    }
    if (!m_genericDone) {
        m_genericOutcome = q.GenericDecomposition(m_generic);
        m_genericDone = true;
    }
    if (!m_genericOutcome.Done()) {
        result.outcome = FailureOf(m_genericOutcome.outcome);
        return;
    }
    const Decomposition& generic = m_generic;
    switch (calculation) {
        case Calculation::RightPerpendicular:
        case Calculation::LeftPerpendicular:
            result = Perpendicular(
                calculation == Calculation::RightPerpendicular ? Side::Right : Side::Left, q,
                generic, form);
            return;
        case Calculation::GenericSS: {
            Decomposition semiSimple = generic;
            const CountOrOutcome outcome = q.GenericSSDecomposition(semiSimple, form);
            if (outcome.Done()) {
                WriteSummands(semiSimple, form, result);
            } else {
                result.outcome = FailureOf(outcome.outcome);
            }
            return;
        }
        default:
            WriteSummands(generic, form, result);
            return;
    }
}

CalculationResult Calculate(Calculation calculation, Quiver& q, const DimensionVector& dim) {
    return CalculationsOfVector(q, dim).Run(calculation);
}
