#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/WordProduct.h"

namespace {

using namespace word_product;

// Factors of every size from 0 to 64 bits and both signs, with the edges of each size (2^k - 1,
// 2^k, -2^k, INT64_MIN, INT64_MAX) among them.
std::vector<std::int64_t> Factors() {
    std::vector<std::int64_t> factors = {0, 1, -1, INT64_MAX, INT64_MIN, INT64_MIN + 1};
    for (int k = 1; k < 63; ++k) {
        const std::int64_t power = std::int64_t{1} << k;
        for (const std::int64_t f : {power - 1, power, power + 1}) {
            factors.push_back(f);
            factors.push_back(-f);
        }
    }
    std::mt19937_64 random(27);
    for (int k = 0; k <= 64; ++k) {
        for (int i = 0; i < 20; ++i) {
            const std::uint64_t bits =
                k == 64 ? random() : random() & ((std::uint64_t{1} << k) - 1);
            factors.push_back(static_cast<std::int64_t>(bits));
        }
    }
    return factors;
}

// The sized forms (the WebAssembly build's) give what the wide ones give, on every pair of
// factors: the same overflow answer, and the same product where it fits.
TEST(WordProduct, SizedFormsAgreeWithTheWideOnes) {
    const std::vector<std::int64_t> factors = Factors();
    int plain = 0;
    int overflows = 0;
    for (const std::int64_t a : factors) {
        for (const std::int64_t b : factors) {
            std::int64_t wide = 0;
            std::int64_t sized = 0;
            const bool wideOverflows = OverflowsWide(a, b, wide);
            ASSERT_EQ(OverflowsSized(a, b, sized), wideOverflows) << a << " * " << b;
            if (!wideOverflows) {
                ASSERT_EQ(sized, wide) << a << " * " << b;
            }
            ASSERT_TRUE(SizedWideProduct(a, b) == WideProduct(a, b)) << a << " * " << b;
            plain += FitsPlainProduct(a, b) ? 1 : 0;
            overflows += wideOverflows ? 1 : 0;
        }
    }
    // Both ways of each form were taken many times.
    EXPECT_GT(plain, 10000);
    EXPECT_GT(overflows, 10000);
}

// The size test at its edge: 63 bits of sizes in all may take the plain multiply, 64 may not.
TEST(WordProduct, PlainMultiplyOnlyWhereItCannotOverflow) {
    const struct {
        std::int64_t a;
        std::int64_t b;
        bool plain;
    } cases[] = {
        {.a = INT64_MAX, .b = 0, .plain = true},
        {.a = INT64_MAX, .b = 1, .plain = false},
        {.a = (std::int64_t{1} << 62) - 1, .b = -1, .plain = true},
        {.a = INT64_MIN, .b = 0, .plain = false},  // a size of 64 bits
        {.a = INT64_MIN, .b = 1, .plain = false},
        {.a = (std::int64_t{1} << 31) - 1, .b = (std::int64_t{1} << 32) - 1, .plain = true},
        {.a = std::int64_t{1} << 31, .b = std::int64_t{1} << 31, .plain = false},
        {.a = -(std::int64_t{1} << 31), .b = -(std::int64_t{1} << 31), .plain = false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitsPlainProduct(c.a, c.b), c.plain) << c.a << " * " << c.b;
    }
}

}  // namespace
