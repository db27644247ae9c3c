#pragma once

// The two passes of the calculations on arrow counts: machine integers (Checked64) first, exact
// integers when a number leaves them; conversions between the passes' integers, and the runner.
// Internal to the engine: included by the calculations on arrow counts.

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/Checked64.h"
#include "engine/DimensionVector.h"
#include "engine/ExactInteger.h"
#include "engine/ExactVector.h"
#include "engine/Outcome.h"

namespace calc {

inline bool Fits32(const ExactInteger& value) {
    return value.IsSmall() && value.Small() >= INT32_MIN && value.Small() <= INT32_MAX;
}
inline int ToInt(const ExactInteger& value) {
    return static_cast<int>(value.Small());
}
inline bool Fits32(Checked64 value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}
inline int ToInt(Checked64 value) {
    return static_cast<int>(value.Value());
}

// Vectors of either pass as exact ones, and exact values back in a pass's integers (a value
// beyond 64 bits raises the first pass's mark).
using ::ExactOf;  // of 32-bit vectors
inline ExactVector ExactOf(const std::array<Checked64, kVectorSize>& v) {
    ExactVector exact;
    for (int e = 0; e < kVectorSize; ++e) {
        exact[e] = v[e].Value();
    }
    return exact;
}
inline const ExactVector& ExactOf(const ExactVector& v) {
    return v;
}
template <class Int>
Int FromExact(const ExactInteger& value) {
    if constexpr (std::is_same_v<Int, Checked64>) {
        const std::optional<std::int64_t> word = value.ToInt64();
        if (!word) {
            Checked64::Raise();
        }
        return word.value_or(0);
    } else {
        return value;
    }
}

// A vector of exact integers in a pass's integers.
template <class Int>
std::array<Int, kVectorSize> FromExactVector(const ExactVector& v) {
    std::array<Int, kVectorSize> out;
    for (int e = 0; e < kVectorSize; ++e) {
        out[e] = FromExact<Int>(v[e]);
    }
    return out;
}

// A pass's vector as a 32-bit one; false, with `out` unchanged, when an entry does not fit.
template <class Int>
bool ToDimensionVector(const std::array<Int, kVectorSize>& v, DimensionVector& out) {
    for (const Int& entry : v) {
        if (!Fits32(entry)) {
            return false;
        }
    }
    for (int e = 0; e < kVectorSize; ++e) {
        out[e] = ToInt(v[e]);
    }
    return true;
}

// True once a first pass on 64-bit integers has left them: its results mean nothing, and the
// caller runs again on exact integers.
template <class Int>
inline bool LeftMachineRange() {
    if constexpr (std::is_same_v<Int, Checked64>) {
        return Checked64::Overflowed();
    } else {
        return false;
    }
}

// Runs a calculation on machine integers, and once more on exact integers when a number left
// them on the way. A pass writes its results only when it stayed in range.
template <class Calculation>
Counted InMachineOrExactIntegers(const Calculation& calculation) {
    Checked64::ClearOverflow();
    const Counted fast = calculation(Checked64{});
    return Checked64::Overflowed() ? calculation(ExactInteger{}) : fast;
}

}  // namespace calc
