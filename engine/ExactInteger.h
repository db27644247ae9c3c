#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// An exact integer of any size that stays a plain 128-bit value while it fits and holds a GMP
// integer only beyond that, so that calculations whose few large numbers sit among many small
// ones keep the speed of machine arithmetic. A value is held big exactly when it does not fit 128
// bits, so a big value is larger in size than every small one.
class ExactInteger {
public:
    ExactInteger() = default;
    ExactInteger(int value) : m_small(value) {}        // NOLINT: integers convert implicitly
    ExactInteger(long value) : m_small(value) {}       // NOLINT
    ExactInteger(long long value) : m_small(value) {}  // NOLINT
    ExactInteger(__int128 value) : m_small(value) {}   // NOLINT
    explicit ExactInteger(const mpz_class& value) { SetBig(value); }

    ExactInteger(const ExactInteger& other) : m_small(other.m_small) {
        if (other.m_big) {
            m_big = std::make_unique<mpz_class>(*other.m_big);
        }
    }
    ExactInteger(ExactInteger&&) noexcept = default;
    ExactInteger& operator=(const ExactInteger& other) {
        if (this != &other) {
            m_small = other.m_small;
            m_big = other.m_big ? std::make_unique<mpz_class>(*other.m_big) : nullptr;
        }
        return *this;
    }
    ExactInteger& operator=(ExactInteger&&) noexcept = default;

    bool IsSmall() const { return !m_big; }
    __int128 Small() const { return m_small; }  // meaningful when IsSmall()
    mpz_class Big() const { return m_big ? *m_big : ToMpz(m_small); }

    // The value in decimal, and the value when it fits 64 bits.
    std::string ToDecimal() const { return Big().get_str(); }
    std::optional<std::int64_t> ToInt64() const {
        if (m_big || m_small < INT64_MIN || m_small > INT64_MAX) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(m_small);
    }

    friend ExactInteger operator+(const ExactInteger& a, const ExactInteger& b) {
        __int128 r = 0;
        if (!a.m_big && !b.m_big && !__builtin_add_overflow(a.m_small, b.m_small, &r)) {
            return FromSmall(r);
        }
        return ExactInteger(mpz_class(a.Big() + b.Big()));
    }
    friend ExactInteger operator-(const ExactInteger& a, const ExactInteger& b) {
        __int128 r = 0;
        if (!a.m_big && !b.m_big && !__builtin_sub_overflow(a.m_small, b.m_small, &r)) {
            return FromSmall(r);
        }
        return ExactInteger(mpz_class(a.Big() - b.Big()));
    }
    friend ExactInteger operator*(const ExactInteger& a, const ExactInteger& b) {
        __int128 r = 0;
        if (!a.m_big && !b.m_big && !__builtin_mul_overflow(a.m_small, b.m_small, &r)) {
            return FromSmall(r);
        }
        return ExactInteger(mpz_class(a.Big() * b.Big()));
    }
    ExactInteger operator-() const { return ExactInteger(0) - *this; }
    ExactInteger& operator+=(const ExactInteger& b) { return *this = *this + b; }
    ExactInteger& operator-=(const ExactInteger& b) { return *this = *this - b; }
    ExactInteger& operator*=(const ExactInteger& b) { return *this = *this * b; }

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const ExactInteger& a, const ExactInteger& b) {
        if (!a.m_big && !b.m_big) {
            return a.m_small < b.m_small ? -1 : (a.m_small > b.m_small ? 1 : 0);
        }
        if (a.m_big && b.m_big) {
            const int c = cmp(*a.m_big, *b.m_big);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        // One big value: larger in size than the small one, so its sign decides.
        return a.m_big ? sgn(*a.m_big) : -sgn(*b.m_big);
    }
    friend bool operator==(const ExactInteger& a, const ExactInteger& b) {
        return Compare(a, b) == 0;
    }
    friend bool operator!=(const ExactInteger& a, const ExactInteger& b) {
        return Compare(a, b) != 0;
    }
    friend bool operator<(const ExactInteger& a, const ExactInteger& b) {
        return Compare(a, b) < 0;
    }
    friend bool operator<=(const ExactInteger& a, const ExactInteger& b) {
        return Compare(a, b) <= 0;
    }
    friend bool operator>(const ExactInteger& a, const ExactInteger& b) {
        return Compare(a, b) > 0;
    }
    friend bool operator>=(const ExactInteger& a, const ExactInteger& b) {
        return Compare(a, b) >= 0;
    }

private:
    static ExactInteger FromSmall(__int128 value) { return ExactInteger(value); }

    static mpz_class ToMpz(__int128 value) {
        const bool negative = value < 0;
        const unsigned __int128 size = negative ? -static_cast<unsigned __int128>(value)
                                                : static_cast<unsigned __int128>(value);
        mpz_class result = static_cast<unsigned long>(size >> 64);
        result <<= 64;
        result += static_cast<unsigned long>(size);
        return negative ? mpz_class(-result) : result;
    }

    void SetBig(const mpz_class& value) {
        // Sizes below 2^127 fit; at most two 64-bit limbs then.
        if (mpz_sizeinbase(value.get_mpz_t(), 2) <= 127) {
            const mpz_class size = abs(value);
            unsigned __int128 limbs = mpz_getlimbn(size.get_mpz_t(), 1);
            limbs = (limbs << 64) | mpz_getlimbn(size.get_mpz_t(), 0);
            m_small = sgn(value) < 0 ? -static_cast<__int128>(limbs) : static_cast<__int128>(limbs);
            return;
        }
        m_big = std::make_unique<mpz_class>(value);
    }

    static_assert(sizeof(mp_limb_t) == 8, "limbs of 64 bits");

    __int128 m_small = 0;
    std::unique_ptr<mpz_class> m_big;  // only for a value beyond 128 bits
};
