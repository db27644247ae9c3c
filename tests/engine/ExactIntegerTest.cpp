#include <gtest/gtest.h>

#include <string>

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
    // Small values of two limbs, of either sign, in decimal.
    EXPECT_EQ(Power2(100).ToDecimal(), "1267650600228229401496703205376");
    EXPECT_EQ((-Power2(100) - 1).ToDecimal(), "-1267650600228229401496703205377");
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
    // Against machine integers a big value is beyond every one of them.
    EXPECT_GT(big, INT32_MAX);
    EXPECT_LT(negativeBig, INT32_MIN);
    EXPECT_NE(big, 0);
    EXPECT_EQ(big - big, 0);
    EXPECT_LE(ExactInteger(-1), -1);
    EXPECT_GE(small, 1);
}

// acc + a*b and acc - a*b in place agree with the plain operators wherever the operands and the
// result lie: 64-bit factors, factors beyond 64 bits, a product beyond 128 bits that the sum
// brings back, and big values throughout.
TEST(ExactInteger, FusedStepsMatchThePlainOperators) {
    struct Case {
        ExactInteger acc, a, b;
    };
    const Case cases[] = {
        {ExactInteger(5), ExactInteger(-3), ExactInteger(7)},
        {ExactInteger(INT64_MAX), ExactInteger(INT64_MIN), ExactInteger(INT64_MIN)},
        {Power2(126), Power2(63), Power2(63) - 1},  // the sum crosses 2^127
        {-Power2(126), Power2(63), Power2(63)},
        {Power2(90), Power2(70), ExactInteger(3)},
        {Power2(140), Power2(70), Power2(70)},  // big, and back to 0 by the difference
        {ExactInteger(1), Power2(200), -Power2(10)},
        {-Power2(130), -Power2(65), Power2(65)},
        // One factor a machine word beside a big one, of either sign and on either side.
        {ExactInteger(7), Power2(200), ExactInteger(-5)},
        {Power2(150), ExactInteger(INT64_MIN), Power2(130)},
        {ExactInteger(-3), ExactInteger(0), Power2(300)},
        {Power2(200), ExactInteger(-1), Power2(200)},
        {Power2(130), ExactInteger(2), -Power2(129)},  // back to 0
    };
    for (const Case& c : cases) {
        ExactInteger sum = c.acc;
        sum.AddProduct(c.a, c.b);
        EXPECT_EQ(sum.ToDecimal(), (c.acc + c.a * c.b).ToDecimal());
        ExactInteger difference = c.acc;
        difference.SubtractProduct(c.a, c.b);
        EXPECT_EQ(difference.ToDecimal(), (c.acc - c.a * c.b).ToDecimal());
        // Values that fit 127 bits are always held small, whichever way they were reached.
        EXPECT_EQ(difference.IsSmall(), (c.acc - c.a * c.b).IsSmall());
        EXPECT_EQ(sum.IsSmall(), (c.acc + c.a * c.b).IsSmall());
    }
    ExactInteger back = Power2(140);
    back.SubtractProduct(Power2(70), Power2(70));
    EXPECT_TRUE(back.IsSmall());
    EXPECT_EQ(back, ExactInteger(0));
}

}  // namespace
