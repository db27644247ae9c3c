#pragma once

#include <string>

#include "document/Calculations.h"

// The machine-readable form of one calculation, complete however long the window's text would
// be: a JSON object {"command": name, "dim": [...], ...} on one line with, by outcome,
//   "tits_form": <d, d>
//   "summands": [{"vector": [...], "multiplicity": m, "real": true or false}, ...]
//   "simples": [[...], ...]                        (a perpendicular category; entries of any
//                                                   size, as JSON integers)
//   "verdict": "not prehomogeneous"  or  "verdict": "empty" with "simples": []
//   "failure": "too large" or "no result", with "message": the result line's words.
// Only the n entries of the vectors are written. Appended to `out`, as batch runs write many.
void AppendCalculationJson(std::string& out, Calculation calculation,
                           const CalculationResult& result, int n, const DimensionVector& dim);
