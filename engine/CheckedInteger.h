#pragma once

#include <compare>
#include <cstdint>
#include <type_traits>

#include "engine/WordProduct.h"

// The machine integers of the first passes of a calculation on exact integers: Checked64 first,
// Checked128 for a step whose numbers leave 64 bits (images of path counts near 10^13 under
// counts near 10^5, while the simple objects are small), before ExactInteger, whose arrays of
// GMP-ready values cost several times more. Any operation whose result leaves the word raises the
// overflow mark of the running thread. Values computed after that mean nothing, so the pass
// runner (IntegerPasses.h) drops whatever the pass answered and runs it on the next wider integers.
// Most calculations never leave 64 bits and then cost a plain machine multiply-add per step.

// The overflow mark of the running thread, shared by both widths: cleared by the pass runner
// before each pass, read after it.
class OverflowMark {
public:
    static bool Overflowed() { return t_overflowed; }
    static void ClearOverflow() { t_overflowed = false; }
    // For steps that find a value too large by themselves.
    static void Raise() { t_overflowed = true; }

private:
    static inline thread_local bool t_overflowed = false;
};

template <class Word>
class CheckedInteger : public OverflowMark {
public:
    CheckedInteger() = default;
    CheckedInteger(int value) : m_value(value) {}        // NOLINT: integers convert implicitly
    CheckedInteger(long value) : m_value(value) {}       // NOLINT
    CheckedInteger(long long value) : m_value(value) {}  // NOLINT
    CheckedInteger(__int128 value)                       // NOLINT
        requires std::is_same_v<Word, __int128> : m_value(value) {}
    // A 128-bit value, raising the mark when it does not fit.
    static CheckedInteger Of(__int128 value) {
        CheckedInteger r;
        if (value != static_cast<Word>(value)) {
            Raise();
        }
        r.m_value = static_cast<Word>(value);
        return r;
    }

    Word Value() const { return m_value; }

    friend CheckedInteger operator+(CheckedInteger a, CheckedInteger b) {
        CheckedInteger r;
        if (__builtin_add_overflow(a.m_value, b.m_value, &r.m_value)) {
            Raise();
        }
        return r;
    }
    friend CheckedInteger operator-(CheckedInteger a, CheckedInteger b) {
        CheckedInteger r;
        if (__builtin_sub_overflow(a.m_value, b.m_value, &r.m_value)) {
            Raise();
        }
        return r;
    }
    friend CheckedInteger operator*(CheckedInteger a, CheckedInteger b) {
        CheckedInteger r;
        if constexpr (std::is_same_v<Word, __int128>) {
            if (FitsHalf(a.m_value) && FitsHalf(b.m_value)) {
                // The usual case: one machine multiply, which cannot overflow.
                r.m_value = ProductInWideWord(static_cast<std::int64_t>(a.m_value),
                                              static_cast<std::int64_t>(b.m_value));
                return r;
            }
        } else {
            if (ProductOverflows(a.m_value, b.m_value, r.m_value)) {
                Raise();
            }
            return r;
        }
        if (__builtin_mul_overflow(a.m_value, b.m_value, &r.m_value)) {
            Raise();
        }
        return r;
    }
    CheckedInteger operator-() const { return CheckedInteger(0) - *this; }
    CheckedInteger& operator+=(CheckedInteger b) { return *this = *this + b; }
    CheckedInteger& operator-=(CheckedInteger b) { return *this = *this - b; }
    CheckedInteger& operator*=(CheckedInteger b) { return *this = *this * b; }

    // The in-place steps ExactInteger offers: *this += a*b and *this -= a*b.
    void AddProduct(CheckedInteger a, CheckedInteger b) { *this += a * b; }
    void SubtractProduct(CheckedInteger a, CheckedInteger b) { *this -= a * b; }

    friend bool operator==(CheckedInteger a, CheckedInteger b) { return a.m_value == b.m_value; }
    friend std::strong_ordering operator<=>(CheckedInteger a, CheckedInteger b) {
        return a.m_value < b.m_value   ? std::strong_ordering::less
               : a.m_value > b.m_value ? std::strong_ordering::greater
                                       : std::strong_ordering::equal;
    }
    friend bool operator==(CheckedInteger a, int b) { return a.m_value == b; }
    friend std::strong_ordering operator<=>(CheckedInteger a, int b) {
        return a <=> CheckedInteger(b);
    }

private:
    static bool FitsHalf(Word value) { return value == static_cast<std::int64_t>(value); }

    Word m_value = 0;
};

using Checked64 = CheckedInteger<std::int64_t>;
using Checked128 = CheckedInteger<__int128>;

// A sum of products in a calculation's integers: the products added one by one.
template <class Int>
class ProductSum {
public:
    void AddProduct(const Int& a, const Int& b) { m_sum.AddProduct(a, b); }
    Int Value() const { return m_sum; }

private:
    Int m_sum = 0;
};

// For 64-bit integers the terms are summed in 128 bits: an Euler form of vectors with large
// entries may be small although its terms are not (a real root of a derived quiver with counts
// near 10^13), and only a sum that leaves 64 bits raises the mark.
template <>
class ProductSum<Checked64> {
public:
    void AddProduct(Checked64 a, Checked64 b) {
        const __int128 term = ProductInWideWord(a.Value(), b.Value());
        m_overflowed |= __builtin_add_overflow(m_sum, term, &m_sum);
    }
    Checked64 Value() const {
        if (m_overflowed) {
            Checked64::Raise();
        }
        return Checked64::Of(m_sum);
    }

private:
    __int128 m_sum = 0;
    bool m_overflowed = false;
};
