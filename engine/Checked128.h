#pragma once

#include <compare>
#include <cstdint>

#include "engine/Checked64.h"

// A 128-bit integer for the second pass of a calculation: a step whose numbers leave 64 bits on
// the way (images of path counts near 10^13 under counts near 10^5, while the simple objects are
// small) runs again in these before it falls back to ExactInteger, whose arrays of GMP-ready
// values cost several times more. Overflow raises the same mark as Checked64.
class Checked128 {
public:
    Checked128() = default;
    Checked128(int value) : m_value(value) {}        // NOLINT: integers convert implicitly
    Checked128(long value) : m_value(value) {}       // NOLINT
    Checked128(long long value) : m_value(value) {}  // NOLINT
    Checked128(__int128 value) : m_value(value) {}   // NOLINT

    __int128 Value() const { return m_value; }

    friend Checked128 operator+(Checked128 a, Checked128 b) {
        Checked128 r;
        if (__builtin_add_overflow(a.m_value, b.m_value, &r.m_value)) {
            Checked64::Raise();
        }
        return r;
    }
    friend Checked128 operator-(Checked128 a, Checked128 b) {
        Checked128 r;
        if (__builtin_sub_overflow(a.m_value, b.m_value, &r.m_value)) {
            Checked64::Raise();
        }
        return r;
    }
    friend Checked128 operator*(Checked128 a, Checked128 b) {
        Checked128 r;
        if (FitsWord(a.m_value) && FitsWord(b.m_value)) {
            // The usual case: one machine multiply, which cannot overflow.
            r.m_value = static_cast<__int128>(static_cast<std::int64_t>(a.m_value)) *
                        static_cast<std::int64_t>(b.m_value);
        } else if (__builtin_mul_overflow(a.m_value, b.m_value, &r.m_value)) {
            Checked64::Raise();
        }
        return r;
    }
    Checked128 operator-() const { return Checked128(0) - *this; }
    Checked128& operator+=(Checked128 b) { return *this = *this + b; }
    Checked128& operator-=(Checked128 b) { return *this = *this - b; }
    Checked128& operator*=(Checked128 b) { return *this = *this * b; }

    void AddProduct(Checked128 a, Checked128 b) { *this += a * b; }
    void SubtractProduct(Checked128 a, Checked128 b) { *this -= a * b; }

    friend bool operator==(Checked128 a, Checked128 b) { return a.m_value == b.m_value; }
    friend std::strong_ordering operator<=>(Checked128 a, Checked128 b) {
        return a.m_value < b.m_value   ? std::strong_ordering::less
               : a.m_value > b.m_value ? std::strong_ordering::greater
                                       : std::strong_ordering::equal;
    }
    friend bool operator==(Checked128 a, int b) { return a.m_value == b; }
    friend std::strong_ordering operator<=>(Checked128 a, int b) { return a <=> Checked128(b); }

private:
    static bool FitsWord(__int128 value) { return value == static_cast<std::int64_t>(value); }

    __int128 m_value = 0;
};
