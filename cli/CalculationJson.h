#pragma once

#include <nlohmann/json.hpp>

#include "document/Calculations.h"

// The machine-readable form of one calculation, complete however long the window's text would
// be: {"command": name, "dim": [...]} and, by outcome,
//   "tits_form": <d, d>
//   "summands": [{"vector": [...], "multiplicity": m, "real": true or false}, ...]
//   "simples": [[...], ...]                        (a perpendicular category)
//   "verdict": "not prehomogeneous"  or  "verdict": "empty" with "simples": []
//   "failure": "too large" or "no result", with "message": the result line's words.
// Only the n entries of the vectors are written.
nlohmann::json CalculationJson(Calculation calculation, const CalculationResult& result, int n,
                               const DimensionVector& dim);
