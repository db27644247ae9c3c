#pragma once

// A 128-bit integer that remembers when a value has left its range: every result of an operand
// that overflowed, or of an operation that overflowed, is marked, and stays marked through
// later operations. Calculations run on it first and ask Overflowed() at their checkpoints; a
// marked value sends them to exact integers of any size. Comparisons of marked values mean
// nothing, so a calculation must stop at its next checkpoint and never act on its results.
class CheckedWide {
public:
    CheckedWide() = default;
    CheckedWide(int value) : m_value(value) {}        // NOLINT: integers convert implicitly
    CheckedWide(long value) : m_value(value) {}       // NOLINT
    CheckedWide(long long value) : m_value(value) {}  // NOLINT

    static CheckedWide Of(__int128 value) {
        CheckedWide r;
        r.m_value = value;
        return r;
    }

    bool Overflowed() const { return m_overflowed; }
    __int128 Value() const { return m_value; }

    friend CheckedWide operator+(const CheckedWide& a, const CheckedWide& b) {
        CheckedWide r;
        r.m_overflowed = __builtin_add_overflow(a.m_value, b.m_value, &r.m_value) ||
                         a.m_overflowed || b.m_overflowed;
        return r;
    }
    friend CheckedWide operator-(const CheckedWide& a, const CheckedWide& b) {
        CheckedWide r;
        r.m_overflowed = __builtin_sub_overflow(a.m_value, b.m_value, &r.m_value) ||
                         a.m_overflowed || b.m_overflowed;
        return r;
    }
    friend CheckedWide operator*(const CheckedWide& a, const CheckedWide& b) {
        CheckedWide r;
        r.m_overflowed = __builtin_mul_overflow(a.m_value, b.m_value, &r.m_value) ||
                         a.m_overflowed || b.m_overflowed;
        return r;
    }
    friend CheckedWide operator/(const CheckedWide& a, const CheckedWide& b) {
        CheckedWide r;
        if (b.m_value == 0 || (b.m_value == -1 && a.m_value == kMin)) {
            r.m_overflowed = true;
            return r;
        }
        r.m_value = a.m_value / b.m_value;
        r.m_overflowed = a.m_overflowed || b.m_overflowed;
        return r;
    }
    // The same in-place steps as ExactInteger offers.
    void AddProduct(const CheckedWide& a, const CheckedWide& b) { *this = *this + a * b; }
    void SubtractProduct(const CheckedWide& a, const CheckedWide& b) { *this = *this - a * b; }

    CheckedWide operator-() const { return CheckedWide(0) - *this; }
    CheckedWide& operator+=(const CheckedWide& b) { return *this = *this + b; }
    CheckedWide& operator-=(const CheckedWide& b) { return *this = *this - b; }
    CheckedWide& operator*=(const CheckedWide& b) { return *this = *this * b; }

    friend bool operator==(const CheckedWide& a, const CheckedWide& b) {
        return a.m_value == b.m_value;
    }
    friend bool operator!=(const CheckedWide& a, const CheckedWide& b) {
        return a.m_value != b.m_value;
    }
    friend bool operator<(const CheckedWide& a, const CheckedWide& b) {
        return a.m_value < b.m_value;
    }
    friend bool operator<=(const CheckedWide& a, const CheckedWide& b) {
        return a.m_value <= b.m_value;
    }
    friend bool operator>(const CheckedWide& a, const CheckedWide& b) {
        return a.m_value > b.m_value;
    }
    friend bool operator>=(const CheckedWide& a, const CheckedWide& b) {
        return a.m_value >= b.m_value;
    }

private:
    static constexpr __int128 kMin =
        static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);

    __int128 m_value = 0;
    bool m_overflowed = false;
};
