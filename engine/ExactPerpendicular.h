#pragma once

#include <optional>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CheckedInteger.h"
#include "engine/ExactVector.h"
#include "engine/FormTable.h"
#include "engine/Outcome.h"
#include "engine/Side.h"

struct Decomposition;
class Quiver;

// The simple objects of the right or left perpendicular category of the summands' vectors, as
// Quiver::PerpendicularCategory gives them (the same objects in the same order, sinks first), but
// exact whatever their size: on quivers within the limits some objects have entries beyond 32
// bits. `objects` holds just them; the number is returned, or OutOfRange / NoResult (as the
// 32-bit calculation says them) with `objects` as it was.
// Example on the path 0->1->2->3 with 300, 96 and 85 parallel arrows: the left category of
// (300, 89999, 8639904, 0) has (0,0,0,1), (0,96,9215,0) and (89999,26999400,2591942400,0).
CountOrOutcome ExactPerpendicularCategory(Quiver& q, Side side, const Decomposition& summands,
                                          std::vector<ExactVector>& objects);

// The same for summands of any size, as the locally semi-simple decomposition passes them on
// from one category to the next. `machine`, where given, holds q's arrow counts on machine
// integers (ArrowCounts::Of(q)), so that calculations on one quiver count its arrows once.
// `forms`, where given, gets the forms among the objects (in their order) on machine integers
// where the calculation has them there, and is left empty otherwise.
CountOrOutcome ExactPerpendicularCategory(
    Quiver& q, Side side, const std::vector<ExactVector>& summands,
    std::vector<ExactVector>& objects, const ArrowCounts<Checked64>* machine = nullptr,
    std::optional<calc::FormTable<Checked64>>* forms = nullptr);

// Appends the vectors to the record's list as 32-bit vectors and returns their number; OutOfRange
// when an entry does not fit 32 bits, NoResult when the list would pass its 31 places, both with
// the record unchanged.
CountOrOutcome AppendExactVectors(const std::vector<ExactVector>& vectors, Decomposition& record);
