#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "engine/CheckedInteger.h"

namespace {

struct Step {
    std::string name;
    std::function<Checked64()> run;
    bool leaves;  // the result does not fit 64 bits
};

// Each step at the edge of 64 bits: the mark is raised exactly when the true value leaves them.
TEST(Checked64, MarksEveryStepThatLeavesSixtyFourBits) {
    const Checked64 max = INT64_MAX;
    const Checked64 min = INT64_MIN;
    const Step steps[] = {
        {"max + 0", [&] { return max + 0; }, false},
        {"max + 1", [&] { return max + 1; }, true},
        {"min - 1", [&] { return min - 1; }, true},
        {"-min", [&] { return -min; }, true},
        {"-max", [&] { return -max; }, false},
        {"2^32 * 2^30", [] { return Checked64(1LL << 32) * Checked64(1LL << 30); }, false},
        {"2^32 * 2^31", [] { return Checked64(1LL << 32) * Checked64(1LL << 31); }, true},
        {"-2^32 * 2^31", [] { return Checked64(-(1LL << 32)) * Checked64(1LL << 31); }, false},
        {"0 + max * 1",
         [&] {
             Checked64 sum = 0;
             sum.AddProduct(max, 1);
             return sum;
         },
         false},
        {"min - (-1) * 1",
         [&] {
             Checked64 sum = min;
             sum.SubtractProduct(-1, 1);
             return sum;
         },
         false},
        {"0 - min * 1",
         [&] {
             Checked64 sum = 0;
             sum.SubtractProduct(min, 1);
             return sum;
         },
         true},
        {"Of(2^63)", [] { return Checked64::Of(static_cast<__int128>(1) << 63); }, true},
        {"Of(-2^63)", [] { return Checked64::Of(-(static_cast<__int128>(1) << 63)); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Checked64::ClearOverflow();
        step.run();
        EXPECT_EQ(Checked64::Overflowed(), step.leaves);
    }
}

// The same at the edge of 128 bits, where products of two values that fit 64 bits take the
// short way and all others the checked one.
TEST(Checked128, MarksEveryStepThatLeavesOneHundredTwentyEightBits) {
    const __int128 one = 1;
    const Checked128 max = ~(one << 127);
    const Checked128 min = one << 127;
    const struct {
        std::string name;
        std::function<Checked128()> run;
        bool leaves;
    } steps[] = {
        {"max + 1", [&] { return max + 1; }, true},
        {"min - 1", [&] { return min - 1; }, true},
        {"-min", [&] { return -min; }, true},
        {"INT64_MIN * INT64_MIN", [] { return Checked128(INT64_MIN) * Checked128(INT64_MIN); },
         false},
        {"2^64 * 2^62", [&] { return Checked128(one << 64) * Checked128(one << 62); }, false},
        {"2^64 * 2^63", [&] { return Checked128(one << 64) * Checked128(one << 63); }, true},
        {"-2^64 * 2^63", [&] { return Checked128(-(one << 64)) * Checked128(one << 63); }, false},
        {"2^100 * 0", [&] { return Checked128(one << 100) * 0; }, false},
        {"max - (2^62)^2 * 4",
         [&] {
             Checked128 sum = max;
             sum.SubtractProduct(Checked128(one << 62) * Checked128(one << 62), 4);
             return sum;
         },
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Checked128::ClearOverflow();
        step.run();
        EXPECT_EQ(Checked128::Overflowed(), step.leaves);
    }
    // Both widths raise the one mark of the running thread.
    Checked128::ClearOverflow();
    const Checked64 lost = Checked64(INT64_MAX) + 1;
    EXPECT_TRUE(Checked128::Overflowed());
    EXPECT_EQ((Checked128(INT64_MAX) + 1).Value(), (one << 63));
    Checked64::ClearOverflow();
    static_cast<void>(lost);
}

// The mark stays raised through later steps that fit, until the next pass clears it, and is the
// running thread's own: another thread's calculation neither sees nor clears it.
TEST(Checked64, MarkIsStickyAndPerThread) {
    Checked64::ClearOverflow();
    const Checked64 lost = Checked64(INT64_MAX) + 1;
    const Checked64 fine = Checked64(2) * 3;
    EXPECT_EQ(fine, 6);
    EXPECT_TRUE(Checked64::Overflowed());
    bool otherSaw = true;
    std::thread other([&] {
        otherSaw = Checked64::Overflowed();
        Checked64::ClearOverflow();
    });
    other.join();
    EXPECT_FALSE(otherSaw);
    EXPECT_TRUE(Checked64::Overflowed());
    Checked64::ClearOverflow();
    EXPECT_FALSE(Checked64::Overflowed());
    (void)lost;
}

}  // namespace
