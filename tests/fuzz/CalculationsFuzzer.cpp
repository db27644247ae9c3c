// libFuzzer target: any quiver within the program's limits (30 vertices, 300 arrows out of a
// vertex) with any dimension vector of at most seven-digit entries, through the engine's
// calculations and every calculation command of a document. Besides crashes, sanitizer reports
// and hangs, a finding is any broken promise of the engine's headers: a generic decomposition
// that does not add up, lists a vector twice or out of order; a semi-simple one that loses part
// of the sum; a perpendicular object that is not perpendicular; a calculation slower than the
// time bound; a result that breaks the log's numbering; a calculation within the limits whose
// numbers are reported as too large.
//
// Input: vertex count, line width, two bytes per dimension entry, then (tail, head, copies)
// triples for the arrows until the input ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CalculationRun.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "StoreInvariants.h"
#include "document/CvorlanDoc.h"
#include "engine/ArrowCounts.h"
#include "engine/ExactPerpendicular.h"

namespace {

// Small entries most of the time (where the quivers' structure shows), seven-digit ones often
// enough to keep the arithmetic's bounds exercised.
int DimensionEntry(FuzzInput& in) {
    const int kind = in.Byte();
    const int low = in.Byte();
    if (kind < 160) {
        return low % 8;
    }
    if (kind < 200) {
        return low;
    }
    if (kind < 250) {
        return (kind * 256 + low) * 150 % (kMaxEntry + 1);
    }
    return kMaxEntry - low;
}

bool SameVector(const DimensionVector& a, const DimensionVector& b, int n) {
    for (int e = 0; e < n; ++e) {
        if (a[e] != b[e]) {
            return false;
        }
    }
    return true;
}

// Sum of multiplicity times vector, entry by entry, compared with the target.
bool AddsUpTo(const Decomposition& d, const DimensionVector& target, int n) {
    for (int e = 0; e < n; ++e) {
        long long sum = 0;
        for (int t = 0; t < d.m_vectorCount; ++t) {
            sum += static_cast<long long>(d.m_multiplicities[t]) * d.m_vectors[t][e];
        }
        if (sum != target[e]) {
            return false;
        }
    }
    return true;
}

// Entries 0..n-1 non-negative and not all zero, entries from n on zero.
bool IsDimensionVector(const DimensionVector& v, int n) {
    bool nonZero = false;
    for (int e = 0; e < kVectorSize; ++e) {
        if (v[e] < 0 || (e >= n && v[e] != 0)) {
            return false;
        }
        nonZero = nonZero || v[e] > 0;
    }
    return nonZero;
}

// A failed calculation leaves an empty list and the target it was given.
void CheckFailure(Outcome outcome, const Decomposition& d, const DimensionVector& target) {
    Require(outcome == Outcome::NoResult, "no calculation within the limits is out of range");
    Require(d.m_vectorCount == 0 && d.m_target == target, "a failure leaves an empty list");
}

// True when d holds a checked generic decomposition of dim.
bool CheckGenericDecomposition(Quiver& q, const DimensionVector& dim, Decomposition& d) {
    const int n = q.m_vertexCount;
    d.Reset(n);
    d.m_target = dim;
    CountOrOutcome outcome = 0;
    WithinTimeBound("GenericDecomposition", [&] { outcome = q.GenericDecomposition(d); });
    if (!outcome.Done()) {
        CheckFailure(outcome.outcome, d, dim);
        return false;
    }
    Require(outcome.count == d.m_vectorCount, "generic decomposition returns its length");
    Require(outcome.count <= n, "generic decomposition has at most one summand per vertex");
    for (int t = 0; t < d.m_vectorCount; ++t) {
        Require(IsDimensionVector(d.m_vectors[t], n), "generic summand is a dimension vector");
        Require(d.m_multiplicities[t] >= 1, "generic summand has a positive multiplicity");
        for (int u = 0; u < t; ++u) {
            Require(!SameVector(d.m_vectors[t], d.m_vectors[u], n), "generic summands differ");
            Require(q.EulerForm(d.m_vectors[t], d.m_vectors[u]) >= 0,
                    "later generic summand has a non-negative form against an earlier one");
        }
    }
    Require(AddsUpTo(d, dim, n), "generic decomposition adds up to the dimension vector");
    return true;
}

void CheckSemiSimple(Quiver& q, const Decomposition& generic) {
    const int n = q.m_vertexCount;
    Decomposition d = generic;
    CountOrOutcome outcome = 0;
    WithinTimeBound("GenericSSDecomposition", [&] { outcome = q.GenericSSDecomposition(d); });
    if (!outcome.Done()) {
        Require(outcome == Outcome::NoResult, "no calculation within the limits is out of range");
        Require(d.m_vectorCount == generic.m_vectorCount && d.m_vectors == generic.m_vectors &&
                    d.m_multiplicities == generic.m_multiplicities,
                "a failed semi-simple decomposition leaves the record");
        return;
    }
    Require(d.m_vectorCount >= 0 && d.m_vectorCount <= kVectorSize, "semi-simple list fits");
    for (int t = 0; t < d.m_vectorCount; ++t) {
        Require(d.m_multiplicities[t] >= 0, "semi-simple multiplicity non-negative");
        for (int e = 0; e < n; ++e) {
            Require(d.m_vectors[t][e] >= 0, "semi-simple vector non-negative");
        }
    }
    Require(AddsUpTo(d, generic.m_target, n), "semi-simple decomposition keeps the sum");
}

// As the document asks for it: only for a prehomogeneous vector (every summand real) with fewer
// summands than vertices. Every simple object M of the right category has <E, M> = 0 for every
// summand E (Hom and Ext both vanish), of the left one <M, E> = 0, and there are n - r of them.
void CheckPerpendicular(Quiver& q, const Decomposition& generic, Side side) {
    const int n = q.m_vertexCount;
    const int r = generic.m_vectorCount;
    for (int t = 0; t < r; ++t) {
        if (q.EulerForm(generic.m_vectors[t], generic.m_vectors[t]) <= 0) {
            return;
        }
    }
    if (r == n) {
        return;
    }
    std::vector<ExactVector> category;
    CountOrOutcome outcome = 0;
    WithinTimeBound("ExactPerpendicularCategory",
                    [&] { outcome = ExactPerpendicularCategory(q, side, generic, category); });
    Decomposition small;
    small.Reset(n);
    CountOrOutcome smallOutcome = 0;
    WithinTimeBound("PerpendicularCategory",
                    [&] { smallOutcome = q.PerpendicularCategory(side, generic, small); });
    if (!outcome.Done()) {
        Require(outcome == Outcome::NoResult, "no calculation within the limits is out of range");
        Require(category.empty(), "a failed category leaves the result");
        Require(smallOutcome == outcome, "the 32-bit category fails alike");
        return;
    }
    Require(outcome.count == static_cast<int>(category.size()),
            "perpendicular category returns its length");
    Require(outcome.count == n - r, "perpendicular category has one object per vertex left");
    const ArrowCounts<ExactInteger> form = ArrowCounts<ExactInteger>::Of(q);
    bool fits = true;
    for (const ExactVector& m : category) {
        bool nonZero = false;
        for (int e = 0; e < kVectorSize; ++e) {
            Require(m[e] >= 0 && (e < n || m[e] == 0),
                    "perpendicular object is a dimension vector");
            nonZero = nonZero || m[e] > 0;
            fits = fits && m[e] <= INT32_MAX;
        }
        Require(nonZero, "perpendicular object is a dimension vector");
        for (int t = 0; t < r; ++t) {
            const ExactVector e = ExactOf(generic.m_vectors[t]);
            Require((side == Side::Right ? form.Form(e, m) : form.Form(m, e)) == 0,
                    "perpendicular object has form 0 with every summand");
        }
    }
    // The 32-bit calculation gives the same objects where they fit and refuses only those.
    if (!fits) {
        Require(smallOutcome == Outcome::OutOfRange && small.m_vectorCount == 0,
                "the 32-bit category refuses objects beyond 32 bits");
        return;
    }
    Require(smallOutcome == outcome, "the 32-bit category gives as many objects");
    for (int k = 0; k < small.m_vectorCount; ++k) {
        for (int e = 0; e < kVectorSize; ++e) {
            Require(category[k][e] == small.m_vectors[k][e],
                    "the 32-bit category gives the same objects");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    CvorlanDoc doc;
    Quiver& quiver = *doc.m_quiver;
    const int n = 1 + in.Below(kMaxVertices);
    for (int i = 0; i < n; ++i) {
        quiver.AddVertex();
    }
    const int lineChars = in.Pick({1 + in.Below(80), 60, 1000000});
    for (int i = 0; i < n; ++i) {
        doc.SetDimension(i, DimensionEntry(in));
    }
    // Arrows: tail, head and a count of parallel copies (up to a full row), until the input ends.
    while (!in.AtEnd()) {
        const int tail = in.Below(n);
        const int head = in.Below(n);
        const int byte = in.Byte();
        const int copies = byte >= 250 ? kMaxArrowsPerVertex : 1 + byte % 4;
        for (int k = 0; k < copies && quiver.AddArrow(tail, head); ++k) {
        }
    }
    CheckStore(quiver);

    Decomposition generic;
    if (CheckGenericDecomposition(quiver, doc.m_dim, generic)) {
        CheckSemiSimple(quiver, generic);
        CheckPerpendicular(quiver, generic, Side::Right);
        CheckPerpendicular(quiver, generic, Side::Left);
    }

    for (const CalculationEntry& entry : kCalculations) {
        RunCalculation(doc, entry.name, [&] { doc.RunCalculation(entry.calculation, lineChars); });
    }
    for (int line = doc.m_lineCount > 100 ? doc.m_lineCount - 100 : 0; line < doc.m_lineCount;
         ++line) {
        Require(doc.LogLine(line).find("too large") == std::string::npos,
                "no command within the limits answers that its numbers are too large");
    }
    CheckStore(quiver);
    return 0;
}
