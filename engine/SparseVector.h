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
#include "engine/Checked64.h"

namespace calc {

template <class Int>
class SparseVector {
public:
    using Bits = std::uint32_t;
    using Values = std::array<Int, kVectorSize>;

    const Values& Entries() const { return m_values; }
    Bits Support() const { return m_support; }

    // All entries 0, cleared over the old support.
    void Clear() {
        for (Bits rest = m_support; rest != 0; rest &= rest - 1) {
            m_values[std::countr_zero(rest)] = 0;
        }
        m_support = 0;
        m_size = 0;
    }

    // Entry e (0 until now) := value.
    void Set(int e, const Int& value) {
        m_values[e] = value;
        if (value != 0) {
            m_support |= Bits{1} << e;
        }
        m_size = std::max(m_size, SizeOf(value));
    }

    // this += times * from, over from's entries.
    void AddMultiple(const Int& times, const SparseVector& from) {
        if constexpr (std::is_same_v<Int, Checked64>) {
            if (std::max(m_size, SizeOf(times) + from.m_size) + 1 <= 63) {
                const std::int64_t t = times.Value();
                // value ^ (value >> 63) is |value| or |value| - 1: one bit more bounds them all.
                std::uint64_t sizes = 0;
                Bits support = m_support | from.m_support;
                for (Bits rest = from.m_support; rest != 0; rest &= rest - 1) {
                    const int e = std::countr_zero(rest);
                    const std::int64_t value = m_values[e].Value() + t * from.m_values[e].Value();
                    m_values[e] = value;
                    sizes |= static_cast<std::uint64_t>(value ^ (value >> 63));
                    if (value == 0) {
                        support &= ~(Bits{1} << e);
                    }
                }
                m_support = support;
                m_size = std::max(m_size, static_cast<int>(std::bit_width(sizes)) + 1);
                return;
            }
        }
        for (Bits rest = from.m_support; rest != 0; rest &= rest - 1) {
            const int e = std::countr_zero(rest);
            m_values[e].AddProduct(times, from.m_values[e]);
            m_support = m_values[e] != 0 ? m_support | Bits{1} << e : m_support & ~(Bits{1} << e);
            m_size = std::max(m_size, SizeOf(m_values[e]));
        }
    }

    // this := onBeta * beta + onAlpha * alpha; this may be either of them.
    void Combine(const Int& onBeta, const SparseVector& beta, const Int& onAlpha,
                 const SparseVector& alpha) {
        const Bits support = beta.m_support | alpha.m_support;
        const Bits old = m_support;
        if constexpr (std::is_same_v<Int, Checked64>) {
            if (std::max(SizeOf(onBeta) + beta.m_size, SizeOf(onAlpha) + alpha.m_size) + 1 <= 63) {
                // Both products and their sum stay below 2^63: no checks needed.
                const std::int64_t b = onBeta.Value();
                const std::int64_t a = onAlpha.Value();
                for (Bits rest = old & ~support; rest != 0; rest &= rest - 1) {
                    m_values[std::countr_zero(rest)] = 0;
                }
                std::uint64_t sizes = 0;
                Bits nonZero = 0;
                for (Bits rest = support; rest != 0; rest &= rest - 1) {
                    const int e = std::countr_zero(rest);
                    const std::int64_t value =
                        b * beta.m_values[e].Value() + a * alpha.m_values[e].Value();
                    m_values[e] = value;
                    sizes |= static_cast<std::uint64_t>(value ^ (value >> 63));
                    nonZero |= static_cast<Bits>(value != 0) << e;
                }
                m_support = nonZero;
                m_size = static_cast<int>(std::bit_width(sizes)) + 1;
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
            m_size = std::max(m_size, SizeOf(value));
            m_values[e] = std::move(value);
        }
    }

    // <x, y> from x and the image of y, over the entries where both are not 0.
    friend Int Dot(const SparseVector& x, const SparseVector& image) {
        const Bits over = x.m_support & image.m_support;
        if constexpr (std::is_same_v<Int, Checked64>) {
            // At most 31 terms, each below 2^(sizes): the sum stays below 2^62.
            if (x.m_size + image.m_size + 5 <= 62) {
                std::int64_t sum = 0;
                for (Bits rest = over; rest != 0; rest &= rest - 1) {
                    const int e = std::countr_zero(rest);
                    sum += x.m_values[e].Value() * image.m_values[e].Value();
                }
                return sum;
            }
        }
        return ArrowCounts<Int>::Dot(x.m_values, over, image.m_values);
    }

private:
    static std::uint64_t Magnitude(std::int64_t value) {
        return value < 0 ? 0 - static_cast<std::uint64_t>(value)
                         : static_cast<std::uint64_t>(value);
    }
    // The number of bits of the value's size on machine integers (exact ones need no bound).
    static int SizeOf(const Int& value) {
        if constexpr (std::is_same_v<Int, Checked64>) {
            return static_cast<int>(std::bit_width(Magnitude(value.Value())));
        } else {
            return 0;
        }
    }

    Values m_values{};  // 0 outside m_support
    Bits m_support = 0;
    int m_size = 0;  // machine integers: every entry is below 2^m_size in size
};

}  // namespace calc
