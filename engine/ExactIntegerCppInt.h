#pragma once

// Included by ExactInteger.h only, in a build without GMP (VORLAN_CPP_INT): the same class with
// Boost.Multiprecision's cpp_int beyond 128 bits. The small paths are those of the GMP form.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/BigInteger.h"
#include "engine/WordProduct.h"

// An exact integer of any size that stays a plain 128-bit value while it fits and holds a
// cpp_int only beyond that. A value is held big exactly when it does not fit 128 bits, so a big
// value is larger in size than every small one.
class ExactInteger {
public:
    ExactInteger() = default;
    ExactInteger(int value) : m_small(value) {}        // NOLINT: integers convert implicitly
    ExactInteger(long value) : m_small(value) {}       // NOLINT
    ExactInteger(long long value) : m_small(value) {}  // NOLINT
    ExactInteger(__int128 value) : m_small(value) {}   // NOLINT
    explicit ExactInteger(const BigInteger& value) { SetBig(value); }

    ExactInteger(const ExactInteger& other) : m_small(other.m_small) {
        if (other.m_big) {
            m_big = std::make_unique<BigInteger>(*other.m_big);
        }
    }
    ExactInteger(ExactInteger&&) noexcept = default;
    ExactInteger& operator=(const ExactInteger& other) {
        if (this != &other) {
            m_small = other.m_small;
            m_big = other.m_big ? std::make_unique<BigInteger>(*other.m_big) : nullptr;
        }
        return *this;
    }
    ExactInteger& operator=(ExactInteger&&) noexcept = default;

    bool IsSmall() const { return !m_big; }
    __int128 Small() const { return m_small; }  // meaningful when IsSmall()
    BigInteger Big() const { return m_big ? *m_big : ToBig(m_small); }

    // The value in decimal, and the value when it fits 64 bits.
    std::string ToDecimal() const {
        const std::optional<std::int64_t> word = ToInt64();
        return word ? std::to_string(*word) : Big().str();
    }
    std::optional<std::int64_t> ToInt64() const {
        if (m_big || m_small < INT64_MIN || m_small > INT64_MAX) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(m_small);
    }

    friend ExactInteger operator+(const ExactInteger& a, const ExactInteger& b) {
        __int128 r = 0;
        if (!a.m_big && !b.m_big && !__builtin_add_overflow(a.m_small, b.m_small, &r)) {
            return ExactInteger(r);
        }
        return ExactInteger(a.Big() + b.Big());
    }
    friend ExactInteger operator-(const ExactInteger& a, const ExactInteger& b) {
        __int128 r = 0;
        if (!a.m_big && !b.m_big && !__builtin_sub_overflow(a.m_small, b.m_small, &r)) {
            return ExactInteger(r);
        }
        return ExactInteger(a.Big() - b.Big());
    }
    friend ExactInteger operator*(const ExactInteger& a, const ExactInteger& b) {
        __int128 r = 0;
        if (!a.m_big && !b.m_big && SmallProduct(a.m_small, b.m_small, r)) {
            return ExactInteger(r);
        }
        return ExactInteger(a.Big() * b.Big());
    }

    // *this += a*b and *this -= a*b in place.
    void AddProduct(const ExactInteger& a, const ExactInteger& b) { AddSignedProduct(a, b, 1); }
    void SubtractProduct(const ExactInteger& a, const ExactInteger& b) {
        AddSignedProduct(a, b, -1);
    }
    ExactInteger operator-() const { return ExactInteger(0) - *this; }
    ExactInteger& operator+=(const ExactInteger& b) { return *this = *this + b; }
    ExactInteger& operator-=(const ExactInteger& b) { return *this = *this - b; }
    ExactInteger& operator*=(const ExactInteger& b) { return *this = *this * b; }

    // a / b for a b that divides a (b != 0): the exact steps of fraction-free elimination.
    friend ExactInteger ExactQuotient(const ExactInteger& a, const ExactInteger& b) {
        if (!a.m_big && !b.m_big && !(b.m_small == -1 && a.m_small == kSmallMin)) {
            return ExactInteger(a.m_small / b.m_small);
        }
        return ExactInteger(a.Big() / b.Big());
    }
    // True when b (not 0) divides a.
    friend bool Divides(const ExactInteger& b, const ExactInteger& a) {
        if (!a.m_big && !b.m_big) {
            return b.m_small == -1 || a.m_small % b.m_small == 0;
        }
        return a.Big() % b.Big() == 0;
    }

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const ExactInteger& a, const ExactInteger& b) {
        if (!a.m_big && !b.m_big) {
            return a.m_small < b.m_small ? -1 : (a.m_small > b.m_small ? 1 : 0);
        }
        if (a.m_big && b.m_big) {
            const int c = a.m_big->compare(*b.m_big);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        // One big value: larger in size than the small one, so its sign decides.
        return a.m_big ? a.m_big->sign() : -b.m_big->sign();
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

    // Against a machine integer: a big value lies beyond every int, so its sign decides.
    friend int Compare(const ExactInteger& a, int b) {
        if (a.m_big) {
            return a.m_big->sign();
        }
        return a.m_small < b ? -1 : (a.m_small > b ? 1 : 0);
    }
    friend bool operator==(const ExactInteger& a, int b) { return !a.m_big && a.m_small == b; }
    friend bool operator!=(const ExactInteger& a, int b) { return !(a == b); }
    friend bool operator<(const ExactInteger& a, int b) { return Compare(a, b) < 0; }
    friend bool operator<=(const ExactInteger& a, int b) { return Compare(a, b) <= 0; }
    friend bool operator>(const ExactInteger& a, int b) { return Compare(a, b) > 0; }
    friend bool operator>=(const ExactInteger& a, int b) { return Compare(a, b) >= 0; }

private:
    static constexpr __int128 kSmallMin =
        static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);

    static bool SmallProduct(__int128 a, __int128 b, __int128& product) {
        if (a == static_cast<std::int64_t>(a) && b == static_cast<std::int64_t>(b)) {
            product = word_product::SizedWideProduct(static_cast<std::int64_t>(a),
                                                     static_cast<std::int64_t>(b));
            return true;
        }
        return !__builtin_mul_overflow(a, b, &product);
    }

    void AddSignedProduct(const ExactInteger& a, const ExactInteger& b, int sign) {
        __int128 product = 0;
        __int128 r = 0;
        if (!m_big && !a.m_big && !b.m_big && SmallProduct(a.m_small, b.m_small, product) &&
            !(sign > 0 ? __builtin_add_overflow(m_small, product, &r)
                       : __builtin_sub_overflow(m_small, product, &r))) {
            m_small = r;
            return;
        }
        BigInteger sum = m_big ? std::move(*m_big) : ToBig(m_small);
        if (sign > 0) {
            sum += a.Big() * b.Big();
        } else {
            sum -= a.Big() * b.Big();
        }
        m_big.reset();
        m_small = 0;
        SetBig(sum);
    }

    // A 128-bit value as a cpp_int, built from its two 64-bit halves.
    static BigInteger ToBig(__int128 value) {
        const bool negative = value < 0;
        const unsigned __int128 size = negative ? -static_cast<unsigned __int128>(value)
                                                : static_cast<unsigned __int128>(value);
        BigInteger result = static_cast<std::uint64_t>(size >> 64);
        result <<= 64;
        result += static_cast<std::uint64_t>(size);
        return negative ? BigInteger(-result) : result;
    }

    void SetBig(const BigInteger& value) {
        // Sizes below 2^127 fit the small form, as every such value must be held.
        const BigInteger size = abs(value);
        if (size.is_zero() || msb(size) <= 126) {
            const auto high = static_cast<std::uint64_t>(size >> 64);
            const auto low = static_cast<std::uint64_t>(size & UINT64_MAX);
            const unsigned __int128 bits = (static_cast<unsigned __int128>(high) << 64) | low;
            m_small = value.sign() < 0 ? -static_cast<__int128>(bits) : static_cast<__int128>(bits);
            return;
        }
        m_big = std::make_unique<BigInteger>(value);
    }

    __int128 m_small = 0;
    std::unique_ptr<BigInteger> m_big;  // only for a value beyond 128 bits
};
