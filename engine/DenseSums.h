#pragma once

// A multiple of one vector added to another over its first n entries, four entries a step: the
// compiler keeps these loops as written, and a loop's own test and jump cost as much as a checked
// multiply-add of 64-bit integers. Internal to the engine: included by PerpendicularSteps.h (a
// step's new objects in the quiver's coordinates).

#include <array>

#include "engine/DimensionVector.h"

namespace calc {

// to[e] += times * from[e] for e < n, in the integers' own checked (or exact) steps.
template <class Int>
void AddMultipleOn(std::array<Int, kVectorSize>& to, const Int& times,
                   const std::array<Int, kVectorSize>& from, int n) {
    int e = 0;
    for (; e + 4 <= n; e += 4) {
        to[e].AddProduct(times, from[e]);
        to[e + 1].AddProduct(times, from[e + 1]);
        to[e + 2].AddProduct(times, from[e + 2]);
        to[e + 3].AddProduct(times, from[e + 3]);
    }
    for (; e < n; ++e) {
        to[e].AddProduct(times, from[e]);
    }
}

}  // namespace calc
