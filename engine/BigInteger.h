#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>

// Exact integers of any size (GMP), for the numbers of a calculation that outgrow 64 bits: path
// counts, arrow counts of derived quivers and the vectors and multiplicities built from them.
using BigInteger = mpz_class;

// The value in decimal, with a leading '-' when negative.
inline std::string ToDecimal(const BigInteger& value) {
    return value.get_str();
}

// The value when it fits 64 bits, else nothing.
inline std::optional<std::int64_t> ToInt64(const BigInteger& value) {
    static_assert(sizeof(long) == sizeof(std::int64_t), "GMP's long is the 64-bit integer");
    if (!value.fits_slong_p()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value.get_si());
}
