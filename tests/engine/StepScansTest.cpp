#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/CheckedInteger.h"
#include "engine/ExactInteger.h"
#include "engine/MachineWord.h"
#include "engine/PerpendicularSteps.h"

namespace {

using Wide = __int128;

// Values of every size up to 64 bits (beyond, for the 128-bit words) and both signs, with the
// edges of 32 bits and of the words among them.
std::vector<Wide> Values(bool beyond64) {
    std::vector<Wide> values = {0,
                                1,
                                -1,
                                INT32_MAX,
                                Wide{INT32_MAX} + 1,
                                INT32_MIN,
                                Wide{INT32_MIN} - 1,
                                INT64_MAX,
                                INT64_MIN,
                                Wide{INT64_MIN} + 1,
                                Wide{1} << 32,
                                -(Wide{1} << 32),
                                (Wide{1} << 32) - 1,
                                -(Wide{1} << 31) + 1};
    std::mt19937_64 random(31);
    for (int k = 0; k <= 64; ++k) {
        for (int i = 0; i < 8; ++i) {
            const std::uint64_t bits =
                k == 64 ? random() : random() & ((std::uint64_t{1} << k) - 1);
            values.push_back(static_cast<std::int64_t>(bits));
            values.push_back(-static_cast<Wide>(bits));
        }
    }
    if (beyond64) {
        for (const Wide v : {Wide{INT64_MAX} * 4, Wide{INT64_MIN} * 3, Wide{1} << 100,
                             -(Wide{1} << 126), (Wide{1} << 64) + INT32_MIN}) {
            values.push_back(v);
        }
    }
    return values;
}

bool Fits32Reference(Wide v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// v in the integers of a pass (v fits them).
template <class Int>
Int Make(Wide v) {
    if constexpr (std::is_same_v<Int, Checked128>) {
        return Int(v);
    } else {
        return Int(static_cast<long long>(v));
    }
}

template <class Int>
class AllFit32Test : public testing::Test {};

using Integers = testing::Types<Checked64, Checked128, ExactInteger>;
TYPED_TEST_SUITE(AllFit32Test, Integers);

// The branch-free test on machine words says what the entry-by-entry comparison says, on lists of
// vectors with one entry of every kind among small ones; entries outside the given ones never
// count.
TYPED_TEST(AllFit32Test, AgreesWithTheEntryByEntryComparison) {
    using Int = TypeParam;
    // Beyond 64 bits only where the integers hold such values.
    const bool wide = std::is_same_v<Int, Checked128>;
    std::vector<Wide> values;
    for (const Wide v : Values(wide)) {
        if (wide || (v >= INT64_MIN && v <= INT64_MAX)) {
            values.push_back(v);
        }
    }
    std::mt19937 random(7);
    int fitting = 0, notFitting = 0;
    for (const Wide value : values) {
        for (int trial = 0; trial < 6; ++trial) {
            const int n = 1 + static_cast<int>(random() % kVectorSize);
            const int count = 1 + static_cast<int>(random() % 4);
            std::vector<VectorOf<Int>> vectors(static_cast<std::size_t>(count));
            for (auto& v : vectors) {
                for (int e = 0; e < kVectorSize; ++e) {
                    // Past n an entry that does not fit, which must be passed over.
                    v[e] = e < n ? Int(static_cast<int>(random() % 2000) - 1000) : Int(INT64_MAX);
                }
            }
            const int at = static_cast<int>(random() % static_cast<unsigned>(n));
            vectors[random() % vectors.size()][at] = Make<Int>(value);
            const bool expected = Fits32Reference(value);  // the others are small
            (expected ? fitting : notFitting) += 1;
            bool all = true;  // each vector over its first n entries
            for (const auto& v : vectors) {
                all = calc::AllFit32<Int>(v, (std::uint32_t{1} << n) - 1) && all;
            }
            EXPECT_EQ(all, expected)
                << "value " << static_cast<long long>(value) << " (high "
                << static_cast<long long>(value >> 64) << ") at " << at << " of " << n;
        }
    }
    EXPECT_GT(fitting, 0);
    EXPECT_GT(notFitting, 0);
    EXPECT_TRUE(calc::AllFit32<Int>(VectorOf<Int>{}, 0));
}

// The widest of non-negative entries by one OR is the largest BitSize entry by entry, over the
// chosen rows and the first n entries only; a negative entry counts as the whole word.
TEST(WidestNonNegative, IsTheLargestSizeOfTheChosenRows) {
    std::mt19937_64 random(3);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 1 + static_cast<int>(random() % kVectorSize);
        const int count = 1 + static_cast<int>(random() % 8);
        std::vector<VectorOf<Checked64>> vectors(static_cast<std::size_t>(count));
        for (auto& v : vectors) {
            for (int e = 0; e < kVectorSize; ++e) {
                const int bits = static_cast<int>(random() % 64);  // 0..63: never negative
                v[e] = static_cast<std::int64_t>(random() & ((std::uint64_t{1} << bits) - 1));
            }
        }
        const calc::ObjectSet rows =
            static_cast<calc::ObjectSet>(random()) & ((calc::ObjectSet{1} << count) - 1);
        int expected = 0;
        for (int k = 0; k < count; ++k) {
            if ((rows >> k & 1) != 0) {
                expected = std::max(expected, calc::BitSize(vectors[k], n));
            }
        }
        ASSERT_EQ(calc::WidestNonNegative<Checked64>(vectors, rows, n), expected)
            << "trial " << trial;
    }
    std::vector<VectorOf<Checked64>> negative(1);
    negative[0][0] = -1;
    EXPECT_EQ(calc::WidestNonNegative<Checked64>(negative, 1, 1), 64);
    EXPECT_EQ(calc::WidestNonNegative<Checked64>(negative, 0, 1), 0);
}

}  // namespace
