#pragma once

// The machine word under a pass's integers, and the size of values in bits: sums whose terms are
// bounded by the sizes of their factors run on the word without overflow checks.
// Internal to the engine: included by SparseVector.h and FormTable.h.

#include <array>
#include <bit>
#include <cstdint>

#include "engine/CheckedInteger.h"
#include "engine/DimensionVector.h"

namespace calc {

template <class Int>
struct MachineWord {
    static constexpr bool kMachine = false;
};
template <>
struct MachineWord<Checked64> {
    static constexpr bool kMachine = true;
    static constexpr int kBits = 64;
    using Signed = std::int64_t;
    using Unsigned = std::uint64_t;
};
template <>
struct MachineWord<Checked128> {
    static constexpr bool kMachine = true;
    static constexpr int kBits = 128;
    using Signed = __int128;
    using Unsigned = unsigned __int128;
};

// The one rule for the sums that skip the overflow checks: `terms` values, each below
// 2^termBits in size, sum to below terms * 2^termBits <= 2^(termBits + bits of (terms - 1)), so
// the sum fits the signed word when that is at most 2^(kBits - 1). Exact integers need no rule.
// Example: a form of 31 terms, products of 29-bit and 28-bit factors (57 bits): 57 + 5 <= 63
// holds on 64 bits; of 29-bit and 30-bit factors it does not, and the sum is checked.
template <class Int>
constexpr bool UncheckedSumFits(int termBits, int terms) {
    if constexpr (MachineWord<Int>::kMachine) {
        return termBits + static_cast<int>(std::bit_width(static_cast<unsigned>(terms - 1))) <=
               MachineWord<Int>::kBits - 1;
    } else {
        return false;
    }
}

// a * b on the word, where a bound on the factors' sizes shows that the product fits it. With
// `kHalves` (both factors fit 64 bits) a 128-bit word takes one 64 x 64 -> 128 multiply instead
// of the three of a full 128 x 128 one.
template <class Int, bool kHalves>
typename MachineWord<Int>::Signed BoundedProduct(typename MachineWord<Int>::Signed a,
                                                 typename MachineWord<Int>::Signed b) {
    if constexpr (kHalves && MachineWord<Int>::kBits > 64) {
        return ProductInWideWord(static_cast<std::int64_t>(a), static_cast<std::int64_t>(b));
    } else {
        return a * b;
    }
}

// Runs a sized kernel (a generic lambda on <bool kHalves>) with BoundedProduct in halves where
// `halves` says every factor fits 64 bits and the word is wider; on 64-bit words the one plain
// form. Always inlined: the kernels are the merges' inner sweeps, where a call costs as much.
template <class Int, class Kernel>
[[gnu::always_inline]] inline auto WithBoundedProducts(bool halves, const Kernel& kernel) {
    if constexpr (MachineWord<Int>::kBits > 64) {
        if (halves) {
            return kernel.template operator()<true>();
        }
    }
    return kernel.template operator()<false>();
}

// The number of bits of an unsigned machine word's value.
inline int BitWidth(std::uint64_t value) {
    return static_cast<int>(std::bit_width(value));
}
inline int BitWidth(unsigned __int128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 64 + BitWidth(high) : BitWidth(static_cast<std::uint64_t>(value));
}

// The size of a machine value: its absolute value as the word's unsigned type.
template <class Int>
typename MachineWord<Int>::Unsigned Magnitude(const Int& value) {
    using Unsigned = typename MachineWord<Int>::Unsigned;
    const typename MachineWord<Int>::Signed v = value.Value();
    return v < 0 ? Unsigned{0} - static_cast<Unsigned>(v) : static_cast<Unsigned>(v);
}

// The number of bits of a value's size on machine integers (exact ones need no bound: 0).
template <class Int>
int BitSize(const Int& value) {
    if constexpr (MachineWord<Int>::kMachine) {
        return BitWidth(Magnitude(value));
    } else {
        return 0;
    }
}

// The number of bits of the largest size among the first n entries.
template <class Int>
int BitSize(const std::array<Int, kVectorSize>& v, int n) {
    if constexpr (MachineWord<Int>::kMachine) {
        typename MachineWord<Int>::Unsigned sizes = 0;
        int e = 0;
        for (; e + 4 <= n; e += 4) {  // four at a time: the loop costs as much as the sizes
            sizes |=
                Magnitude(v[e]) | Magnitude(v[e + 1]) | Magnitude(v[e + 2]) | Magnitude(v[e + 3]);
        }
        for (; e < n; ++e) {
            sizes |= Magnitude(v[e]);
        }
        return BitWidth(sizes);
    } else {
        return 0;
    }
}

}  // namespace calc
