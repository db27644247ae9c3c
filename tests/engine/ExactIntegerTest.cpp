#include <gtest/gtest.h>

#include <string>

#include "engine/CheckedWide.h"
#include "engine/ExactInteger.h"

namespace {

// 2^k as an exact integer, built by doubling.
ExactInteger Power2(int k) {
    ExactInteger value = 1;
    for (int i = 0; i < k; ++i) {
        value = value + value;
    }
    return value;
}

TEST(ExactInteger, ArithmeticAcrossTheMachineRange) {
    const ExactInteger big = Power2(130);  // beyond 128 bits
    EXPECT_FALSE(big.IsSmall());
    EXPECT_EQ(big.ToDecimal(), "1361129467683753853853498429727072845824");
    // Back below 2^127 the value is a plain one again, and equal to the same value built small.
    const ExactInteger back = big - Power2(130) + Power2(100);
    EXPECT_TRUE(back.IsSmall());
    EXPECT_EQ(back, Power2(100));
    EXPECT_EQ((Power2(70) * Power2(70)).ToDecimal(), Power2(140).ToDecimal());
    EXPECT_EQ((-Power2(140)).ToDecimal(), "-" + Power2(140).ToDecimal());
    EXPECT_EQ(ExactInteger(9999999).ToInt64(), 9999999);
    EXPECT_EQ(Power2(64).ToInt64(), std::nullopt);
}

TEST(ExactInteger, ComparisonsMixSmallAndBig) {
    const ExactInteger big = Power2(200);
    const ExactInteger negativeBig = -big;
    const ExactInteger small = Power2(126);
    EXPECT_LT(small, big);
    EXPECT_GT(small, negativeBig);
    EXPECT_LT(negativeBig, ExactInteger(0));
    EXPECT_NE(big, small);
    EXPECT_EQ(big, Power2(199) + Power2(199));
    EXPECT_LT(big, big + 1);
}

TEST(CheckedWide, OverflowMarksEveryLaterValue) {
    const CheckedWide large = CheckedWide::Of(static_cast<__int128>(1) << 100);
    EXPECT_FALSE((large + large).Overflowed());
    const CheckedWide product = large * large;
    EXPECT_TRUE(product.Overflowed());
    EXPECT_TRUE((product - product + 1).Overflowed());
    EXPECT_TRUE((CheckedWide(1) / CheckedWide(0)).Overflowed());
    EXPECT_EQ((CheckedWide(-7) / CheckedWide(2)).Value(), -3);
}

}  // namespace
