#pragma once

// The passes of the calculations on arrow counts: 64-bit machine integers (Checked64) first,
// 128-bit ones (Checked128) when a number leaves those, exact integers when it leaves 128 bits;
// conversions between the passes' integers, and the runner.
// Internal to the engine: included by the calculations on arrow counts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/CheckedInteger.h"
#include "engine/DimensionVector.h"
#include "engine/ExactInteger.h"
#include "engine/ExactVector.h"
#include "engine/IntegerPass.h"
#include "engine/MachineWord.h"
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
inline bool Fits32(Checked128 value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}
inline int ToInt(Checked128 value) {
    return static_cast<int>(value.Value());
}

// Exact values in a pass's integers (a value beyond the machine pass's bits raises its mark).
template <class Int>
Int FromExact(const ExactInteger& value) {
    if constexpr (std::is_same_v<Int, Checked64>) {
        const std::optional<std::int64_t> word = value.ToInt64();
        if (!word) {
            Checked64::Raise();
        }
        return word.value_or(0);
    } else if constexpr (std::is_same_v<Int, Checked128>) {
        if (!value.IsSmall()) {
            Checked64::Raise();
            return 0;
        }
        return value.Small();
    } else {
        return value;
    }
}

// A value of one pass's integers in another's, directly between the machine passes.
template <class To, class From>
To InPass(const From& value) {
    if constexpr (std::is_same_v<To, From>) {
        return value;
    } else if constexpr (std::is_same_v<From, ExactInteger>) {
        return FromExact<To>(value);
    } else if constexpr (std::is_same_v<To, ExactInteger>) {
        return ExactInteger(value.Value());
    } else {
        return To::Of(value.Value());
    }
}

// A vector of one pass's integers in another's.
template <class To, class From>
std::array<To, kVectorSize> InPass(const std::array<From, kVectorSize>& v) {
    std::array<To, kVectorSize> out;
    for (int e = 0; e < kVectorSize; ++e) {
        out[e] = InPass<To>(v[e]);
    }
    return out;
}

// Vectors of any pass as exact ones.
using ::ExactOf;  // of 32-bit vectors
inline const ExactVector& ExactOf(const ExactVector& v) {
    return v;
}
inline ExactVector ExactOf(const std::array<Checked64, kVectorSize>& v) {
    return InPass<ExactInteger>(v);
}
inline ExactVector ExactOf(const std::array<Checked128, kVectorSize>& v) {
    return InPass<ExactInteger>(v);
}

// A vector of exact integers in a pass's integers.
template <class Int>
std::array<Int, kVectorSize> FromExactVector(const ExactVector& v) {
    return InPass<Int>(v);
}

// The bits from 32 on of v + 2^31 taken unsigned (wrapping): 0 exactly when a machine value v
// fits 32 bits, so a test of many values is one OR of these, without a branch per value.
template <class Int>
typename MachineWord<Int>::Unsigned Beyond32(const Int& v) {
    using Unsigned = typename MachineWord<Int>::Unsigned;
    return (static_cast<Unsigned>(v.Value()) + (Unsigned{1} << 31)) >> 32;
}

// Whether the first n entries of a pass's vector fit 32 bits; on machine integers one sweep of
// Beyond32 without branches. The steps ask it of every object.
template <class Int>
bool FitsDimensionVector(const std::array<Int, kVectorSize>& v, int n) {
    if constexpr (MachineWord<Int>::kMachine) {
        using Unsigned = typename MachineWord<Int>::Unsigned;
        const auto high = [&](int e) { return Beyond32(v[e]); };
        Unsigned highs = 0;
        int e = 0;
        for (; e + 4 <= n; e += 4) {  // four at a time: the loop costs as much as the test
            highs |= high(e) | high(e + 1) | high(e + 2) | high(e + 3);
        }
        for (; e < n; ++e) {
            highs |= high(e);
        }
        return highs == 0;
    } else {
        for (int e = 0; e < n; ++e) {
            if (!Fits32(v[e])) {
                return false;
            }
        }
        return true;
    }
}

// A pass's vector as a 32-bit one; false, with `out` unchanged, when an entry does not fit.
template <class Int>
bool ToDimensionVector(const std::array<Int, kVectorSize>& v, DimensionVector& out) {
    if constexpr (MachineWord<Int>::kMachine) {
        if (!FitsDimensionVector(v, kVectorSize)) {
            return false;
        }
    } else {
        for (const Int& entry : v) {
            if (!Fits32(entry)) {
                return false;
            }
        }
    }
    for (int e = 0; e < kVectorSize; ++e) {
        out[e] = ToInt(v[e]);
    }
    return true;
}

// Whether the running pass still holds its numbers: false once a machine pass has left its
// integers, after which its values mean nothing. The runner reads the same mark after every
// pass, whatever the pass answered, and runs the next wider one; so a calculation need not check
// on the way for the sake of a correct answer. It asks in two places only:
// - where it writes results that outlive the pass (the caller's record, objects kept for the
//   next step): a pass that did not hold keeps nothing;
// - at an early stop, where going on with meaningless numbers would cost much (the remaining
//   decompositions of a step) or run long (a loop whose length those numbers set). Each such
//   place says why it stops.
template <class Int>
inline bool PassHolds() {
    if constexpr (MachineWord<Int>::kMachine) {
        return !OverflowMark::Overflowed();
    } else {
        return true;
    }
}

// The pass a calculation's integers belong to; and the first pass, whose results a wider pass
// of the same step may take over where it held (integers that fit 64 bits are the same integers
// in every pass).
template <class Int>
constexpr IntegerPass kPassOf = std::is_same_v<Int, Checked64>    ? IntegerPass::Machine64
                                : std::is_same_v<Int, Checked128> ? IntegerPass::Machine128
                                                                  : IntegerPass::Exact;
template <class Int>
constexpr bool kFirstPass = kPassOf<Int> == IntegerPass::Machine64;

// Whether forms of factors of these many bits may leave the pass, so that a step computes them
// first, before work that would be lost: the 64-bit pass only (the wider passes meet such sizes
// too rarely to pay for the early forms).
template <class Int>
constexpr bool kChecksFormsEarly = kFirstPass<Int>;
template <class Int>
constexpr bool FormsMayLeavePass(int factorBits) {
    return kChecksFormsEarly<Int> && factorBits > 62;
}

// Runs a calculation on 64-bit machine integers, again on 128-bit ones when a number left them
// on the way, and on exact integers when one left those too: the one place that decides which
// integers a calculation runs on, and whether a pass held. A machine pass after which the mark is
// raised did not hold, whatever it answered (Done, NoResult, OutOfRange...): its answer is
// dropped and the next pass runs. A pass writes its results only where PassHolds says it held.
// The thread's PassChoice may start it in a wider pass or keep it in one (OutOfRange when that
// is too narrow). The mark is clear when the runner returns.
template <class Calculation>
CountOrOutcome InMachineOrExactIntegers(const Calculation& calculation) {
    PassChoice::State& choice = PassChoice::Current();
    const IntegerPass first = choice.first;
    const auto reached = [&](IntegerPass pass) { choice.widest = std::max(choice.widest, pass); };
    const auto refuse = [&] {
        Checked64::ClearOverflow();
        choice.refused = true;
        return CountOrOutcome(Outcome::OutOfRange);
    };
    if (first == IntegerPass::Machine64) {
        Checked64::ClearOverflow();
        const CountOrOutcome fast = calculation(Checked64{});
        if (!Checked64::Overflowed()) {
            return fast;
        }
        if (!choice.widen) {
            return refuse();
        }
    }
    if (first != IntegerPass::Exact) {
        Checked64::ClearOverflow();
        reached(IntegerPass::Machine128);
        const CountOrOutcome wide = calculation(Checked128{});
        if (!Checked64::Overflowed()) {
            return wide;
        }
        if (!choice.widen) {
            return refuse();
        }
    }
    Checked64::ClearOverflow();
    reached(IntegerPass::Exact);
    return calculation(ExactInteger{});
}

// Runs a shortcut that pays only on 64-bit machine integers: true when it stayed in them (its
// results hold), false when a number left them or the thread's PassChoice starts beyond 64 bits;
// the caller then takes its general way.
template <class Shortcut>
bool OnMachineWordOnly(const Shortcut& shortcut) {
    if (PassChoice::Current().first != IntegerPass::Machine64) {
        return false;
    }
    Checked64::ClearOverflow();
    shortcut();
    const bool inRange = !Checked64::Overflowed();
    Checked64::ClearOverflow();
    return inRange;
}

}  // namespace calc
