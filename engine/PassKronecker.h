#pragma once

// The Kronecker decomposition in the integers of either pass of the calculations on arrow counts.
// Internal to the engine: included by GenericDecomposition.cpp and PerpendicularCategory.cpp.

#include <cstdint>

#include "engine/BigInteger.h"
#include "engine/Checked64.h"
#include "engine/CheckedWide.h"
#include "engine/ExactInteger.h"
#include "engine/KroneckerDecomposition.h"

namespace calc {

// The Kronecker decomposition in the calculation's integers; false when it fails, with
// `overflow` set when it failed only for the size of its numbers.
template <class Int>
struct Kronecker {
    Int x1, y1, m1, x2, y2, m2;
};
inline bool Decompose(const CheckedWide& x, const CheckedWide& y, const CheckedWide& a,
                      Kronecker<CheckedWide>& out, bool& overflow);

// Small inputs take the 128-bit decomposition, others GMP's.
inline bool Decompose(const ExactInteger& x, const ExactInteger& y, const ExactInteger& a,
                      Kronecker<ExactInteger>& out, bool& overflow) {
    overflow = false;
    if (x.IsSmall() && y.IsSmall() && a.IsSmall()) {
        Kronecker<CheckedWide> small;
        bool tooLarge = false;
        const bool decomposed = Decompose(CheckedWide::Of(x.Small()), CheckedWide::Of(y.Small()),
                                          CheckedWide::Of(a.Small()), small, tooLarge);
        if (!tooLarge) {
            if (decomposed) {
                out = {small.x1.Value(), small.y1.Value(), small.m1.Value(),
                       small.x2.Value(), small.y2.Value(), small.m2.Value()};
            }
            return decomposed;
        }
    }
    BigKroneckerSummands k;
    if (!KroneckerDecomposition(x.Big(), y.Big(), a.Big(), k)) {
        return false;
    }
    out = {ExactInteger(k.x1), ExactInteger(k.y1), ExactInteger(k.m1),
           ExactInteger(k.x2), ExactInteger(k.y2), ExactInteger(k.m2)};
    return true;
}

// The first pass's decomposition: the 128-bit one, whose results must fit 64 bits.
inline bool Decompose(Checked64 x, Checked64 y, Checked64 a, Kronecker<Checked64>& out,
                      bool& overflow) {
    // The usual inputs need no bounds check: with a < 2^20 and x, y < 2^31 the walk's largest
    // product a^3 * (x+y+1)^2 stays below 2^125, and its summands, at most a*(x+y)+1, fit 64 bits.
    if (x >= 0 && y >= 0 && a >= 0 && x.Value() < (std::int64_t{1} << 31) &&
        y.Value() < (std::int64_t{1} << 31) && a.Value() < (std::int64_t{1} << 20)) {
        overflow = false;
        KroneckerSummands k;
        if (!KroneckerDecomposition(x.Value(), y.Value(), a.Value(), k)) {
            return false;
        }
        out = {k.x1, k.y1, k.m1, k.x2, k.y2, k.m2};
        return true;
    }
    Kronecker<CheckedWide> wide;
    const bool decomposed = Decompose(CheckedWide(x.Value()), CheckedWide(y.Value()),
                                      CheckedWide(a.Value()), wide, overflow);
    if (overflow) {
        Checked64::Raise();
        return false;
    }
    if (decomposed) {
        out = {Checked64::Of(wide.x1.Value()), Checked64::Of(wide.y1.Value()),
               Checked64::Of(wide.m1.Value()), Checked64::Of(wide.x2.Value()),
               Checked64::Of(wide.y2.Value()), Checked64::Of(wide.m2.Value())};
    }
    return decomposed;
}

inline bool Decompose(const CheckedWide& x, const CheckedWide& y, const CheckedWide& a,
                      Kronecker<CheckedWide>& out, bool& overflow) {
    // The walk's largest product is a * bound^2 with bound = a*(x+y)+1: 128 bits hold it when
    // a^3 * (x+y+1)^2 stays below 2^125. Larger inputs go to BigInteger.
    overflow = x.Overflowed() || y.Overflowed() || a.Overflowed() || x.Value() > INT64_MAX / 4 ||
               y.Value() > INT64_MAX / 4 || a.Value() > INT64_MAX;
    if (!overflow && x >= 0 && y >= 0 && a >= 0) {  // negative inputs are refused below
        const CheckedWide sum = x + y + 1;
        const CheckedWide size = a * a * a * sum * sum;
        overflow = size.Overflowed() || size.Value() >= static_cast<__int128>(1) << 125;
    }
    KroneckerSummands k;
    if (overflow || !KroneckerDecomposition(static_cast<std::int64_t>(x.Value()),
                                            static_cast<std::int64_t>(y.Value()),
                                            static_cast<std::int64_t>(a.Value()), k)) {
        return false;
    }
    out = {k.x1, k.y1, k.m1, k.x2, k.y2, k.m2};
    return true;
}

}  // namespace calc
