#pragma once

// Products of 64-bit integers, checked or widened to 128 bits, in two exact forms. The wide form
// is the compiler's: one instruction on 64-bit machines. WebAssembly has no 64 x 64 -> 128 bit
// multiply, so there the wide form is a library call on every product; the sized form first
// tests whether the factors' sizes add to at most 63 bits, where one plain 64-bit multiply
// cannot overflow (nearly every product of a calculation), and takes the wide form otherwise.
// Both give the same results; the WebAssembly build uses the sized one.

#include <bit>
#include <cstdint>

namespace word_product {

// The number of bits of a value's size.
inline int SizeBits(std::int64_t value) {
    const auto u = static_cast<std::uint64_t>(value);
    return static_cast<int>(std::bit_width(value < 0 ? std::uint64_t{0} - u : u));
}

inline bool FitsPlainProduct(std::int64_t a, std::int64_t b) {
    return SizeBits(a) + SizeBits(b) <= 63;
}

// product := a * b; true when the true product does not fit 64 bits (product is then its low
// 64 bits).
inline bool OverflowsWide(std::int64_t a, std::int64_t b, std::int64_t& product) {
    return __builtin_mul_overflow(a, b, &product);
}
inline bool OverflowsSized(std::int64_t a, std::int64_t b, std::int64_t& product) {
    if (FitsPlainProduct(a, b)) {
        product = a * b;
        return false;
    }
    return OverflowsWide(a, b, product);
}

// a * b in 128 bits.
inline __int128 WideProduct(std::int64_t a, std::int64_t b) {
    return static_cast<__int128>(a) * b;
}
inline __int128 SizedWideProduct(std::int64_t a, std::int64_t b) {
    return FitsPlainProduct(a, b) ? static_cast<__int128>(a * b) : WideProduct(a, b);
}

}  // namespace word_product

// The forms this build uses.
inline bool ProductOverflows(std::int64_t a, std::int64_t b, std::int64_t& product) {
#if defined(__wasm__)
    return word_product::OverflowsSized(a, b, product);
#else
    return word_product::OverflowsWide(a, b, product);
#endif
}
inline __int128 ProductInWideWord(std::int64_t a, std::int64_t b) {
#if defined(__wasm__)
    return word_product::SizedWideProduct(a, b);
#else
    return word_product::WideProduct(a, b);
#endif
}
