#pragma once

#include <cstdint>

#include "engine/DimensionVector.h"
#include "engine/WordProduct.h"

// Vector and multiplicity arithmetic of the calculations that report an entry outside 32 bits
// instead of wrapping it.

// out := a + f * b on entries 0..entries-1 (out may be a or b; the other entries of out keep
// their values). False, with out unchanged, when an entry does not fit 32 bits.
inline bool AddMultiple(const DimensionVector& a, std::int64_t f, const DimensionVector& b,
                        int entries, DimensionVector& out) {
    DimensionVector sum = out;
    if (f >= INT32_MIN && f <= INT32_MAX) {
        // A factor of 32 bits, the usual case, keeps every value below 2^63.
        for (int e = 0; e < entries; ++e) {
            const std::int64_t value = a[e] + f * b[e];
            if (!FitsEntry(value)) {
                return false;
            }
            sum[e] = static_cast<int>(value);
        }
    } else {
        for (int e = 0; e < entries; ++e) {
            const __int128 value = a[e] + static_cast<__int128>(f) * b[e];
            if (value < INT32_MIN || value > INT32_MAX) {
                return false;
            }
            sum[e] = static_cast<int>(value);
        }
    }
    out = sum;
    return true;
}

// f * m + add as a multiplicity; false when it does not fit 32 bits.
inline bool MultiplyAdd(std::int64_t f, std::int64_t m, std::int64_t add, int& out) {
    const __int128 value = ProductInWideWord(f, m) + add;
    if (value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}
