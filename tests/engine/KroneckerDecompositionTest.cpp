/*
 * Checks how a pair (x, y) over a arrows splits into at most two weighted summands, computed by
 * KroneckerDecomposition in 64-bit and in big integers and by calc::Decompose in Checked64 and
 * ExactInteger. Small inputs are held against hand-written tables, larger ones against the
 * identities that the summands must satisfy. WalkedDecomposition is a slow reference that steps
 * from root to root, and Text turns its result and the tested one into comparable strings. Where
 * numbers grow too large for that, the big-integer overload becomes the reference. Checked64 keeps
 * an overflow flag that outlives a call, so the last test clears it before each use and once at
 * the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/KroneckerDecomposition.h"
#include "engine/PassKronecker.h"

namespace {

// m * (x, y), one summand of the decomposition.
struct Summand {
    std::int64_t x, y, m;
};

// (x, y) on the Kronecker quiver with a arrows decomposes into first + second (second.m = 0:
// only the first summand counts).
struct Case {
    std::int64_t x, y, a;
    Summand first, second;
};

// The groups follow the sign of x*x + y*y - a*x*y and the side on which the pair lies. With a = 3,
// (1,2) gives 1 + 4 - 6 = -1 and stays whole, while (2,7) gives 4 + 49 - 42 = 11 and splits into
// 2*(1,3) + 1*(0,1).
TEST(KroneckerDecomposition, EveryCase) {
    const Case cases[] = {
        // imaginary: the vector stays whole
        {.x = 1, .y = 1, .a = 3, .first = {1, 1, 1}, .second = {0, 0, 0}},
        {.x = 1, .y = 2, .a = 3, .first = {1, 2, 1}, .second = {0, 0, 0}},
        {.x = 2, .y = 1, .a = 3, .first = {2, 1, 1}, .second = {0, 0, 0}},
        // lower branch
        {.x = 1, .y = 3, .a = 3, .first = {1, 3, 1}, .second = {0, 0, 0}},
        {.x = 2, .y = 7, .a = 3, .first = {1, 3, 2}, .second = {0, 1, 1}},
        {.x = 3, .y = 8, .a = 3, .first = {3, 8, 1}, .second = {0, 0, 0}},
        {.x = 1, .y = 3, .a = 2, .first = {1, 2, 1}, .second = {0, 1, 1}},
        // upper branch
        {.x = 7, .y = 2, .a = 3, .first = {1, 0, 1}, .second = {3, 1, 2}},
        {.x = 3, .y = 1, .a = 3, .first = {3, 1, 1}, .second = {0, 0, 0}},
        {.x = 3, .y = 1, .a = 2, .first = {1, 0, 1}, .second = {2, 1, 1}},
        {.x = 4, .y = 0, .a = 3, .first = {1, 0, 4}, .second = {0, 0, 0}},
        // small a
        {.x = 4, .y = 4, .a = 2, .first = {1, 1, 4}, .second = {0, 0, 0}},
        {.x = 3, .y = 1, .a = 1, .first = {1, 0, 2}, .second = {1, 1, 1}},
        {.x = 1, .y = 3, .a = 1, .first = {1, 1, 1}, .second = {0, 1, 2}},
        {.x = 5, .y = 5, .a = 1, .first = {1, 1, 5}, .second = {0, 0, 0}},
        {.x = 2, .y = 3, .a = 0, .first = {1, 0, 2}, .second = {0, 1, 3}},
        {.x = 0, .y = 5, .a = 3, .first = {0, 1, 5}, .second = {0, 0, 0}},
        {.x = 0, .y = 5, .a = 0, .first = {0, 1, 5}, .second = {0, 0, 0}},
    };
    for (const Case& c : cases) {
        KroneckerSummands r;
        // A refused input leaves r unwritten, so the test has to stop here before the fields are
        // read.
        ASSERT_TRUE(KroneckerDecomposition(c.x, c.y, c.a, r)) << c.x << "," << c.y << " a=" << c.a;
        const std::string name =
            std::to_string(c.x) + "," + std::to_string(c.y) + " a=" + std::to_string(c.a);
        EXPECT_EQ(r.x1, c.first.x) << name;
        EXPECT_EQ(r.y1, c.first.y) << name;
        EXPECT_EQ(r.m1, c.first.m) << name;
        EXPECT_EQ(r.m2, c.second.m) << name;
        if (c.second.m != 0) {
            EXPECT_EQ(r.x2, c.second.x) << name;
            EXPECT_EQ(r.y2, c.second.y) << name;
        }
    }
}

// Whatever the case, the summands add up and the first is orthogonal to the second.
TEST(KroneckerDecomposition, SummandsAddUpForLargeInputs) {
    const std::int64_t values[] = {0, 1, 2, 5, 13, 34, 999, 1234567, 9999999};
    // The products below stay within 64 bits: with summands no larger than the entries, a * x1 *
    // y2 is at most about 9000 * 10^7 * 10^7 = 9 * 10^17.
    for (const std::int64_t a : {2, 3, 4, 7, 300, 9000}) {
        for (const std::int64_t x : values) {
            for (const std::int64_t y : values) {
                KroneckerSummands r;
                ASSERT_TRUE(KroneckerDecomposition(x, y, a, r));
                EXPECT_GE(r.m1, 0);
                EXPECT_GE(r.m2, 0);
                EXPECT_EQ(r.m1 * r.x1 + r.m2 * r.x2, x) << x << "," << y << " a=" << a;
                EXPECT_EQ(r.m1 * r.y1 + r.m2 * r.y2, y) << x << "," << y << " a=" << a;
                if (r.m2 != 0) {
                    // The form is not symmetric, so this also fixes which summand comes first. For
                    // (7,2) with a = 3 the summands are (1,0) and (3,1): 1*3 + 0*1 - 3*1*1 = 0,
                    // but the other way round the form is 3.
                    EXPECT_EQ(r.x1 * r.x2 + r.y1 * r.y2 - a * r.x1 * r.y2, 0);
                }
            }
        }
    }
}

// The decomposition as first written: walk the real roots one step at a time. Slow for two
// arrows and entries close to each other, but plainly right; the fast one must agree with it.
bool WalkedDecomposition(std::int64_t x, std::int64_t y, std::int64_t a, KroneckerSummands& out) {
    using Wide = __int128;
    struct Pair {
        Wide f = 0, g = 0;
    };
    const auto form = [](const Pair& p, const Pair& q, Wide a) {
        return p.f * q.f + p.g * q.g - a * p.f * q.g;
    };
    if (a < 0 || x < 0 || y < 0) {
        return false;
    }
    // Leaves x > 0 for everything below. The pair (0,0) also ends here, as 0 times (0,1).
    if (x == 0) {
        out = {0, 1, y, 0, 0, 0};
        return true;
    }
    if (a == 0) {
        out = {1, 0, x, 0, 1, y};
        return true;
    }
    // One arrow has only the roots (1,0), (1,1) and (0,1), so the smaller entry counts the copies
    // of (1,1) and the difference goes to one side: (3,1) is 2*(1,0) + 1*(1,1).
    if (a == 1) {
        out = x == y  ? KroneckerSummands{1, 1, x, 0, 0, 0}
              : x > y ? KroneckerSummands{1, 0, x - y, 1, 1, y}
                      : KroneckerSummands{1, 1, x, 0, 1, y - x};
        return true;
    }
    // Must come before the test of the form: (x,x) on two arrows has form 0 and would otherwise be
    // returned whole, as 1*(x,x) instead of x*(1,1).
    if (a == 2 && x == y) {
        out = {1, 1, x, 0, 0, 0};
        return true;
    }
    const Wide X = x, Y = y, A = a;
    if (X * X + Y * Y - A * X * Y <= 0) {
        out = {x, y, 1, 0, 0, 0};
        return true;
    }
    // The form is positive here, so X/Y lies outside the interval between the zeros of s*s - A*s +
    // 1, whose midpoint is A/2. Comparing with the midpoint therefore tells the side: for a = 3,
    // (2,7) gives 4 <= 21 and is lower, (7,2) gives 14 > 6 and is upper. Y = 0 falls to the upper
    // side, without a division.
    const bool lower = 2 * X <= A * Y;
    Pair p = lower ? Pair{0, 1} : Pair{1, 0};
    Pair q = lower ? Pair{1, A} : Pair{A, 1};
    // Moves along neighbouring roots until the ray through (X, Y) lies between p and q or on q.
    // Cross products compare the slopes exactly. On two arrows the lower roots are (0,1), (1,2),
    // (2,3) and so on, so (n, n+1) takes about n steps.
    while (lower ? X * q.g > q.f * Y : X * q.g < q.f * Y) {
        const Pair next{A * q.f - p.f, A * q.g - p.g};
        p = q;
        q = next;
    }
    Pair first = p, second = q;
    // The form between neighbours vanishes in one order only, and that order is the one returned.
    // On the lower side p = (0,1), q = (1,3) gives 3, so they trade places; on the upper side
    // (1,0), (3,1) gives 0 and they stay.
    if (form(p, q, A) != 0) {
        first = q;
        second = p;
    }
    // The step A*q - p preserves this determinant, which is 1 at the start on either side, so both
    // divisions are exact. For (2,7) with (1,3) and (0,1), m1 = 2*1 - 7*0 = 2 and m2 = 7*1 - 2*3 =
    // 1.
    const Wide det = first.f * second.g - second.f * first.g;
    Wide m1 = (X * second.g - Y * second.f) / det;
    Wide m2 = (Y * first.f - X * first.g) / det;
    // The target lies exactly on the second root, as (3,1) does for a = 3: m1 = 3*1 - 1*3 = 0 and
    // m2 = 1. A single summand has to stand first, so it moves there.
    if (m1 == 0) {
        first = second;
        m1 = m2;
        m2 = 0;
    }
    out = {static_cast<std::int64_t>(first.f),  static_cast<std::int64_t>(first.g),
           static_cast<std::int64_t>(m1),       static_cast<std::int64_t>(second.f),
           static_cast<std::int64_t>(second.g), static_cast<std::int64_t>(m2)};
    return true;
}

// Leaves out the second summand when its multiplicity is 0, because its vector is then arbitrary:
// the walk may leave a neighbouring root or a copy of the first there.
std::string Text(const KroneckerSummands& r) {
    std::string text =
        std::to_string(r.m1) + "*(" + std::to_string(r.x1) + "," + std::to_string(r.y1) + ")";
    if (r.m2 != 0) {
        text += "+" + std::to_string(r.m2) + "*(" + std::to_string(r.x2) + "," +
                std::to_string(r.y2) + ")";
    }
    return text;
}

// The jump over the roots of two arrows gives what the walk gives, for entries near each other
// (long walks), far apart, equal, and at the edge of seven digits.
TEST(KroneckerDecomposition, AgreesWithTheWalk) {
    const std::int64_t entries[] = {0,   1,   2,    3,     5,       10,      11,
                                    100, 101, 9999, 12345, 1234567, 5000000, 9999998};
    for (const std::int64_t a : {1, 2, 3, 4, 7, 300}) {
        for (const std::int64_t x : entries) {
            for (const std::int64_t y : entries) {
                // The offsets matter most when x == y: they give pairs that differ by 1 or 2,
                // where two arrows need the longest walks. (9999998, 9999999) takes about ten
                // million steps.
                for (const auto& [dx, dy] : {std::pair{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}}) {
                    KroneckerSummands fast, walked;
                    ASSERT_TRUE(KroneckerDecomposition(x + dx, y + dy, a, fast));
                    ASSERT_TRUE(WalkedDecomposition(x + dx, y + dy, a, walked));
                    EXPECT_EQ(Text(fast), Text(walked))
                        << "(" << x + dx << "," << y + dy << ") a=" << a;
                }
            }
        }
    }
}

// The calculations' own decomposition, with its closed form for reflections (one entry at least
// a times the other), gives what the walk gives, in either pass's integers.
TEST(KroneckerDecomposition, EitherPassAgreesWithTheWalk) {
    // Includes values at and beside the multiples where the closed form sets in: with a = 300 and
    // the other entry 1, the entries 299, 300 and 301 fall just below, on and just above the
    // boundary.
    const std::int64_t entries[] = {0, 1, 2, 3, 5, 6, 7, 21, 100, 299, 300, 301, 9999, 1234567};
    for (const std::int64_t a : {1, 2, 3, 4, 7, 100, 300}) {
        for (const std::int64_t x : entries) {
            for (const std::int64_t y : entries) {
                KroneckerSummands walked;
                ASSERT_TRUE(WalkedDecomposition(x, y, a, walked));
                calc::Kronecker<Checked64> machine;
                ASSERT_TRUE(calc::Decompose(Checked64(x), Checked64(y), Checked64(a), machine));
                calc::Kronecker<ExactInteger> exact;
                ASSERT_TRUE(
                    calc::Decompose(ExactInteger(x), ExactInteger(y), ExactInteger(a), exact));
                const KroneckerSummands fromMachine{machine.x1.Value(), machine.y1.Value(),
                                                    machine.m1.Value(), machine.x2.Value(),
                                                    machine.y2.Value(), machine.m2.Value()};
                const KroneckerSummands fromExact{*exact.x1.ToInt64(), *exact.y1.ToInt64(),
                                                  *exact.m1.ToInt64(), *exact.x2.ToInt64(),
                                                  *exact.y2.ToInt64(), *exact.m2.ToInt64()};
                EXPECT_EQ(Text(fromMachine), Text(walked)) << "(" << x << "," << y << ") a=" << a;
                EXPECT_EQ(Text(fromExact), Text(walked)) << "(" << x << "," << y << ") a=" << a;
            }
        }
    }
}

TEST(KroneckerDecomposition, TwoArrowsNearTheDiagonal) {
    // On two arrows the form is (x - y)^2. A difference of 1 is a root itself; a difference of 2
    // gives two neighbouring roots if the entries are odd, and one root twice if they are even, as
    // (4,6) = 2*(2,3). Equal entries give copies of (1,1).
    const Case cases[] = {
        {.x = 9999998, .y = 9999999, .a = 2, .first = {9999998, 9999999, 1}, .second = {0, 0, 0}},
        {.x = 9999999, .y = 9999998, .a = 2, .first = {9999999, 9999998, 1}, .second = {0, 0, 0}},
        {.x = 9999997,
         .y = 9999999,
         .a = 2,
         .first = {4999999, 5000000, 1},
         .second = {4999998, 4999999, 1}},
        {.x = 9999999, .y = 9999999, .a = 2, .first = {1, 1, 9999999}, .second = {0, 0, 0}},
        {.x = 4, .y = 6, .a = 2, .first = {2, 3, 2}, .second = {0, 0, 0}},
    };
    for (const Case& c : cases) {
        KroneckerSummands r;
        ASSERT_TRUE(KroneckerDecomposition(c.x, c.y, c.a, r));
        const KroneckerSummands expected{c.first.x,  c.first.y,  c.first.m,
                                         c.second.x, c.second.y, c.second.m};
        EXPECT_EQ(Text(r), Text(expected)) << c.x << "," << c.y;
    }
}

TEST(KroneckerDecomposition, RefusedInputsWriteNothing) {
    struct Input {
        std::int64_t x, y, a;
    };
    const Input refused[] = {{1, 1, -1}, {-1, 5, 3}, {3, -2, 3}};
    for (const Input& c : refused) {
        // No successful call yields -1 in these fields, so a surviving -1 shows that the refusal
        // left them alone.
        KroneckerSummands r{-1, -1, -1, -1, -1, -1};
        EXPECT_FALSE(KroneckerDecomposition(c.x, c.y, c.a, r));
        EXPECT_EQ(r.x1, -1);
        EXPECT_EQ(r.m2, -1);
    }
}

// The decomposition in either pass's integers agrees with GMP's on both sides of the bounds of
// the 128-bit walk.
TEST(KroneckerDecomposition, BothPassesAgreeAroundTheWalksBounds) {
    constexpr std::int64_t k31 = std::int64_t{1} << 31;
    constexpr std::int64_t k20 = std::int64_t{1} << 20;
    struct Bound {
        std::int64_t x, y, a;
        bool fits;  // the 128-bit walk holds it
    };
    // The same pair near 2^40 is expected to fit with 2^14 arrows and not with 2^15. The pair at
    // 10^12 is a root on two arrows that WalkedDecomposition would need about 10^12 steps to
    // reach, so it cannot serve as the reference here.
    const Bound cases[] = {
        {k31 - 1, k31 - 2, k20 - 1, true},
        {k31, k31 + 5, k20, true},
        {1, 2, std::int64_t{1} << 30, true},
        {3, 5, std::int64_t{1} << 40, false},
        {1000000000000, 1000000000001, 2, true},
        {std::int64_t{1} << 40, (std::int64_t{1} << 40) + 1, 1 << 14, true},
        {std::int64_t{1} << 40, (std::int64_t{1} << 40) + 1, 1 << 15, false},
        {std::int64_t{1} << 60, (std::int64_t{1} << 60) + 3, 3, false},
        {1, 2, INT64_MAX, false},
        // Real roots (a, 1) with a arrows, reflections beyond the walk's bounds.
        {51389492, 1, 51389492, false},
        {1, 2099200928, 2099200928, false},
    };
    for (const Bound& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) +
                     ", a = " + std::to_string(c.a));
        EXPECT_EQ(calc::WalkFits128(c.x, c.y, c.a), c.fits);
        BigKroneckerSummands expected;
        ASSERT_TRUE(KroneckerDecomposition(BigInteger(std::to_string(c.x)),
                                           BigInteger(std::to_string(c.y)),
                                           BigInteger(std::to_string(c.a)), expected));
        calc::Kronecker<ExactInteger> exact;
        ASSERT_TRUE(
            calc::Decompose(ExactInteger(c.x), ExactInteger(c.y), ExactInteger(c.a), exact));
        // Decimal text is the form that all the integer types share. Unlike Text, this compares
        // the second vector even when its multiplicity is 0, so the implementations must also
        // agree on what they write there.
        EXPECT_EQ(exact.x1.ToDecimal(), expected.x1.get_str());
        EXPECT_EQ(exact.y1.ToDecimal(), expected.y1.get_str());
        EXPECT_EQ(exact.m1.ToDecimal(), expected.m1.get_str());
        EXPECT_EQ(exact.x2.ToDecimal(), expected.x2.get_str());
        EXPECT_EQ(exact.y2.ToDecimal(), expected.y2.get_str());
        EXPECT_EQ(exact.m2.ToDecimal(), expected.m2.get_str());

        // Summands never exceed the entries, so the machine pass answers beyond the walk's
        // bounds too (through GMP) instead of sending the calculation to exact integers.
        Checked64::ClearOverflow();
        calc::Kronecker<Checked64> machine;
        EXPECT_TRUE(calc::Decompose(Checked64(c.x), Checked64(c.y), Checked64(c.a), machine));
        // Has to be read before the next ClearOverflow, and separately from the return value,
        // since an overflow is recorded in the flag.
        EXPECT_FALSE(Checked64::Overflowed());
        EXPECT_EQ(std::to_string(machine.x1.Value()), expected.x1.get_str());
        EXPECT_EQ(std::to_string(machine.y1.Value()), expected.y1.get_str());
        EXPECT_EQ(std::to_string(machine.m1.Value()), expected.m1.get_str());
        EXPECT_EQ(std::to_string(machine.x2.Value()), expected.x2.get_str());
        EXPECT_EQ(std::to_string(machine.y2.Value()), expected.y2.get_str());
        EXPECT_EQ(std::to_string(machine.m2.Value()), expected.m2.get_str());
    }
    // Leaves no flag behind for tests that run later in the same process.
    Checked64::ClearOverflow();
}

}  // namespace
