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

CalculationResult Failure(Outcome outcome) {
    CalculationResult result;
    result.outcome = outcome == Outcome::OutOfRange ? CalculationOutcome::TooLarge
                                                    : CalculationOutcome::NoResult;
    return result;
}

CalculationResult SummandsOf(const Decomposition& d, const EulerMatrix& form) {
    // The list copied in place, not zeroed first: it is most of the result.
    CalculationResult result{.outcome = CalculationOutcome::Summands,
                             .titsForm = 0,
                             .list = d,
                             .real = {},
                             .simples = {}};
    for (int t = 0; t < d.m_vectorCount; ++t) {
        result.real[t] = form(d.m_vectors[t], d.m_vectors[t]) == 1;
    }
    return result;
}

CalculationResult Perpendicular(Side side, Quiver& q, const Decomposition& generic,
                                const EulerMatrix& form) {
    CalculationResult result;
    // Prehomogeneous: every summand has a positive Tits form.
    for (int t = 0; t < generic.m_vectorCount; ++t) {
        if (form(generic.m_vectors[t], generic.m_vectors[t]) <= 0) {
            result.outcome = CalculationOutcome::NotPrehomogeneous;
            return result;
        }
    }
    // n summands leave no simple object for either side.
    if (generic.m_vectorCount == q.m_vertexCount) {
        result.outcome = CalculationOutcome::Empty;
        return result;
    }
    const Counted outcome = ExactPerpendicularCategory(q, side, generic, result.simples);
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
    Quiver& q = m_quiver;
    const EulerMatrix& form = m_form;
    if (calculation == Calculation::TitsForm) {
        CalculationResult result;
        result.outcome = CalculationOutcome::TitsForm;
        result.titsForm = form(m_generic.m_target, m_generic.m_target);
        return result;
    }
    if (!m_genericDone) {
        m_genericOutcome = q.GenericDecomposition(m_generic);
        m_genericDone = true;
    }
    if (!m_genericOutcome.Done()) {
        return Failure(m_genericOutcome.outcome);
    }
    const Decomposition& generic = m_generic;
    switch (calculation) {
        case Calculation::RightPerpendicular:
        case Calculation::LeftPerpendicular:
            return Perpendicular(
                calculation == Calculation::RightPerpendicular ? Side::Right : Side::Left, q,
                generic, form);
        case Calculation::GenericSS: {
            Decomposition semiSimple = generic;
            const Counted outcome = q.GenericSSDecomposition(semiSimple);
            return outcome.Done() ? SummandsOf(semiSimple, form) : Failure(outcome.outcome);
        }
        default:
            return SummandsOf(generic, form);
    }
}

CalculationResult Calculate(Calculation calculation, Quiver& q, const DimensionVector& dim) {
    return CalculationsOfVector(q, dim).Run(calculation);
}
