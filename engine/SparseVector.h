#pragma once

// A vector of the generic decomposition's list, or its image under the arrows, with the entries
// where it is not 0 (sums skip the others) and a bound on the size of its entries: on machine
// integers, sums that cannot leave 64 bits skip the overflow checks, which are most of the cost
// of a merge. Internal to the engine: included by DecompositionList.h.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "engine/ArrowCounts.h"
#include "engine/CheckedInteger.h"
#include "engine/MachineWord.h"

namespace calc {

template <class Int>
class SparseVector {
public:
    using Bits = std::uint32_t;
    using Values = std::array<Int, kVectorSize>;
    using Word = MachineWord<Int>;

    const Values& Entries() const { return m_values; }
    Bits Support() const { return m_support; }

    // All entries 0, cleared over the old support.
    void Clear() {
        // Up to the last entry in one sweep: the lists' vectors are mostly dense by the end of a
        // decomposition, and a plain fill beats a loop over their bits.
        const int end = std::bit_width(m_support);
        std::fill(m_values.begin(), m_values.begin() + end, Int{});
        m_support = 0;
        m_size = 0;
    }

    // Entry e (0 until now) := value.
    void Set(int e, const Int& value) {
        m_values[e] = value;
        if (value != 0) {
            m_support |= Bits{1} << e;
        }
        m_size = std::max(m_size, BitSize(value));
    }

    // this += times * from, over from's entries. Inlined into the merges: a call and its setup
    // cost about as much as the sweep of a short vector.
    [[gnu::always_inline]] void AddMultiple(const Int& times, const SparseVector& from) {
        if constexpr (Word::kMachine) {
            const int timesBits = BitSize(times);
            if (UncheckedSumFits<Int>(std::max(m_size, timesBits + from.m_size), 2)) {
                const auto add = [&]<bool kHalves>() {
                    const typename Word::Signed t = times.Value();
                    // value ^ (value >> bits-1) is |value| or |value| - 1: one bit more bounds
                    // them.
                    typename Word::Unsigned sizes = 0;
                    Bits support = m_support | from.m_support;
                    for (Bits rest = from.m_support; rest != 0; rest &= rest - 1) {
                        const int e = std::countr_zero(rest);
                        const typename Word::Signed value =
                            m_values[e].Value() +
                            BoundedProduct<Int, kHalves>(t, from.m_values[e].Value());
                        m_values[e] = value;
                        sizes |= static_cast<typename Word::Unsigned>(value ^
                                                                      (value >> (Word::kBits - 1)));
                        if (value == 0) {
                            support &= ~(Bits{1} << e);
                        }
                    }
                    m_support = support;
                    m_size = std::max(m_size, BitWidth(sizes) + 1);
                };
                WithBoundedProducts<Int>(HalfSize(timesBits) && HalfSize(from.m_size), add);
                return;
            }
        }
        for (Bits rest = from.m_support; rest != 0; rest &= rest - 1) {
            const int e = std::countr_zero(rest);
            m_values[e].AddProduct(times, from.m_values[e]);
            m_support = m_values[e] != 0 ? m_support | Bits{1} << e : m_support & ~(Bits{1} << e);
            m_size = std::max(m_size, BitSize(m_values[e]));
        }
    }

    // this := onBeta * beta + onAlpha * alpha; this may be either of them (inlined too).
    [[gnu::always_inline]] void Combine(const Int& onBeta, const SparseVector& beta,
                                        const Int& onAlpha, const SparseVector& alpha) {
        const Bits support = beta.m_support | alpha.m_support;
        const Bits old = m_support;
        if constexpr (Word::kMachine) {
            const int betaBits = BitSize(onBeta);
            const int alphaBits = BitSize(onAlpha);
            if (UncheckedSumFits<Int>(std::max(betaBits + beta.m_size, alphaBits + alpha.m_size),
                                      2)) {
                // Both products and their sum stay in the word: no checks needed.
                const auto combine = [&]<bool kHalves>() {
                    const typename Word::Signed b = onBeta.Value();
                    const typename Word::Signed a = onAlpha.Value();
                    for (Bits rest = old & ~support; rest != 0; rest &= rest - 1) {
                        m_values[std::countr_zero(rest)] = 0;
                    }
                    typename Word::Unsigned sizes = 0;
                    Bits nonZero = 0;
                    for (Bits rest = support; rest != 0; rest &= rest - 1) {
                        const int e = std::countr_zero(rest);
                        const typename Word::Signed value =
                            BoundedProduct<Int, kHalves>(b, beta.m_values[e].Value()) +
                            BoundedProduct<Int, kHalves>(a, alpha.m_values[e].Value());
                        m_values[e] = value;
                        sizes |= static_cast<typename Word::Unsigned>(value ^
                                                                      (value >> (Word::kBits - 1)));
                        nonZero |= static_cast<Bits>(value != 0) << e;
                    }
                    m_support = nonZero;
                    m_size = BitWidth(sizes) + 1;
                };
                WithBoundedProducts<Int>(HalfSize(betaBits) && HalfSize(beta.m_size) &&
                                             HalfSize(alphaBits) && HalfSize(alpha.m_size),
                                         combine);
                return;
            }
        }
        m_support = 0;
        m_size = 0;
        for (Bits rest = support | old; rest != 0; rest &= rest - 1) {
            const int e = std::countr_zero(rest);
            if ((support >> e & 1) == 0) {
                m_values[e] = 0;
                continue;
            }
            Int value = onBeta * beta.m_values[e];
            value.AddProduct(onAlpha, alpha.m_values[e]);
            if (value != 0) {
                m_support |= Bits{1} << e;
            }
            m_size = std::max(m_size, BitSize(value));
            m_values[e] = std::move(value);
        }
    }

    // <x, y> from x and the image of y, over the entries where both are not 0.
    friend Int Dot(const SparseVector& x, const SparseVector& image) {
        const Bits over = x.m_support & image.m_support;
        if constexpr (Word::kMachine) {
            // At most 31 terms, each below 2^(sizes).
            if (UncheckedSumFits<Int>(x.m_size + image.m_size, kVectorSize)) {
                const auto dot = [&]<bool kHalves>() {
                    typename Word::Signed sum = 0;
                    for (Bits rest = over; rest != 0; rest &= rest - 1) {
                        const int e = std::countr_zero(rest);
                        sum += BoundedProduct<Int, kHalves>(x.m_values[e].Value(),
                                                            image.m_values[e].Value());
                    }
                    return sum;
                };
                return WithBoundedProducts<Int>(HalfSize(x.m_size) && HalfSize(image.m_size), dot);
            }
        }
        return ArrowCounts<Int>::Dot(x.m_values, over, image.m_values);
    }

private:
    // Whether values of this many bits fit 64 bits (see BoundedProduct).
    static bool HalfSize(int bits) { return bits <= 63; }
    Values m_values{};  // 0 outside m_support
    Bits m_support = 0;
    int m_size = 0;  // machine integers: every entry is below 2^m_size in size
};

}  // namespace calc
