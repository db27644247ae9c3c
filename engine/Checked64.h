#pragma once

#include <cstdint>

// A 64-bit integer for the first pass of a calculation on exact integers: machine arithmetic,
// and any operation whose result leaves 64 bits raises the overflow mark of the running thread.
// Values computed after that mean nothing, so the calculation stops at its next check and runs
// again on ExactInteger. Most calculations never leave 64 bits and then cost a plain machine
// multiply-add per step instead of a 128-bit or GMP one.
class Checked64 {
public:
    Checked64() = default;
    Checked64(int value) : m_value(value) {}        // NOLINT: integers convert implicitly
    Checked64(long value) : m_value(value) {}       // NOLINT
    Checked64(long long value) : m_value(value) {}  // NOLINT
    // A wider value raises the mark when it does not fit.
    static Checked64 Of(__int128 value) {
        Checked64 r;
        if (value < INT64_MIN || value > INT64_MAX) {
            Raise();
        }
        r.m_value = static_cast<std::int64_t>(value);
        return r;
    }

    std::int64_t Value() const { return m_value; }

    // The mark of the running thread: cleared by a pass before it starts, read after it.
    static bool Overflowed() { return t_overflowed; }
    static void ClearOverflow() { t_overflowed = false; }

    friend Checked64 operator+(Checked64 a, Checked64 b) {
        Checked64 r;
        if (__builtin_add_overflow(a.m_value, b.m_value, &r.m_value)) {
            Raise();
        }
        return r;
    }
    friend Checked64 operator-(Checked64 a, Checked64 b) {
        Checked64 r;
        if (__builtin_sub_overflow(a.m_value, b.m_value, &r.m_value)) {
            Raise();
        }
        return r;
    }
    friend Checked64 operator*(Checked64 a, Checked64 b) {
        Checked64 r;
        if (__builtin_mul_overflow(a.m_value, b.m_value, &r.m_value)) {
            Raise();
        }
        return r;
    }
    Checked64 operator-() const { return Checked64(0) - *this; }
    Checked64& operator+=(Checked64 b) { return *this = *this + b; }
    Checked64& operator-=(Checked64 b) { return *this = *this - b; }
    Checked64& operator*=(Checked64 b) { return *this = *this * b; }

    // The in-place steps ExactInteger offers: *this += a*b and *this -= a*b.
    void AddProduct(Checked64 a, Checked64 b) { *this += a * b; }
    void SubtractProduct(Checked64 a, Checked64 b) { *this -= a * b; }

    friend bool operator==(Checked64 a, Checked64 b) { return a.m_value == b.m_value; }
    friend auto operator<=>(Checked64 a, Checked64 b) { return a.m_value <=> b.m_value; }
    friend bool operator==(Checked64 a, int b) { return a.m_value == b; }
    friend auto operator<=>(Checked64 a, int b) { return a.m_value <=> b; }

    // For steps that find a value too large for 64 bits by themselves.
    static void Raise() { t_overflowed = true; }

private:
    static inline thread_local bool t_overflowed = false;
    std::int64_t m_value = 0;
};

// A sum of products in a calculation's integers: the products added one by one.
template <class Int>
class ProductSum {
public:
    void AddProduct(const Int& a, const Int& b) { m_sum.AddProduct(a, b); }
    Int Value() const { return m_sum; }

private:
    Int m_sum = 0;
};

// For machine integers the terms are summed in 128 bits: an Euler form of vectors with large
// entries may be small although its terms are not (a real root of a derived quiver with counts
// near 10^13), and only a sum that leaves 64 bits raises the mark.
template <>
class ProductSum<Checked64> {
public:
    void AddProduct(Checked64 a, Checked64 b) {
        const __int128 term = static_cast<__int128>(a.Value()) * b.Value();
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
