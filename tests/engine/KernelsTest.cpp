#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/CheckedInteger.h"
#include "engine/EulerMatrix.h"
#include "engine/ExactInteger.h"
#include "engine/FormTable.h"
#include "engine/IntegerPasses.h"
#include "engine/PathCounts.h"
#include "engine/PerpendicularSteps.h"
#include "engine/Quiver.h"
#include "engine/SinksFirst.h"
#include "engine/SparseVector.h"
#include "support/ExactReference.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"

// The engine's kernels against the one definition of each idea in tests/support/ExactReference.h:
// every Euler-form kernel (the store's, the arrow counts' in each pass, the sparse vectors' and
// the form tables' sums, with the unchecked sums at the edge of UncheckedSumFits), the one path
// counter the calculations run (PathCounts) and the one sinks-first order. A machine pass may
// raise its overflow mark instead of answering; when it does not, its answer is exact.

namespace {

namespace ref = reference;

mpz_class Big(const Checked64& v) {
    return ExactInteger(v.Value()).Big();
}
mpz_class Big(const Checked128& v) {
    return ExactInteger(v.Value()).Big();
}
mpz_class Big(const ExactInteger& v) {
    return v.Big();
}

bool FitsBits(const mpz_class& v, int bits) {
    const mpz_class limit = mpz_class(1) << (bits - 1);
    return v >= -limit && v < limit;
}

using calc::MachineWord;
using calc::ObjectSet;

template <class Int>
constexpr int BitsOf() {
    if constexpr (MachineWord<Int>::kMachine) {
        return MachineWord<Int>::kBits;
    } else {
        return 0;
    }
}

// A value of about `bits` bits (its top bit set), of either sign.
mpz_class RandomOfBits(std::mt19937& random, int bits) {
    if (bits == 0) {
        return 0;
    }
    mpz_class v = 1;
    for (int b = 1; b < bits; ++b) {
        v = v * 2 + (random() % 2);
    }
    return random() % 2 == 0 ? mpz_class(-v) : v;
}

template <class Int>
Int FromBig(const mpz_class& v) {
    return calc::FromExact<Int>(ExactInteger(v));
}

template <class Int>
class FormKernels : public testing::Test {};

using Passes = testing::Types<Checked64, Checked128, ExactInteger>;
class PassNames {
public:
    template <class Int>
    static std::string GetName(int) {
        return MachineWord<Int>::kMachine ? "Bits" + std::to_string(BitsOf<Int>()) : "Exact";
    }
};
TYPED_TEST_SUITE(FormKernels, Passes, PassNames);

// Random quivers with up to 300 parallel arrows and vectors with entries of up to 40 bits: the
// store's form, the arrow counts' form by image and by coimage, and the sparse vectors' sum of
// a vector with an image all give the definition's value, or (machine passes) raise the mark.
TYPED_TEST(FormKernels, AsTheDefinitionOnRandomQuivers) {
    using Int = TypeParam;
    std::mt19937 random(31);
    for (int trial = 0; trial < 400; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 1, 12, q, trial % 2 == 0 ? 3 : 300);
        const int n = q.m_vertexCount;
        const ref::Matrix count = ref::CountsOf(q);
        const ArrowCounts<Int> counts = ArrowCounts<Int>::OfArrows(q);
        const int bits = 1 + static_cast<int>(random() % 40);
        ref::Vector a(n), b(n);
        VectorOf<Int> x{}, y{};
        calc::SparseVector<Int> sparseX, sparseImage;
        Checked64::ClearOverflow();
        for (int e = 0; e < n; ++e) {
            a[e] = random() % 3 == 0 ? mpz_class(0) : RandomOfBits(random, bits);
            b[e] = random() % 3 == 0 ? mpz_class(0) : RandomOfBits(random, bits);
            x[e] = FromBig<Int>(a[e]);
            y[e] = FromBig<Int>(b[e]);
        }
        const VectorOf<Int> image = counts.Image(y);
        for (int e = 0; e < n; ++e) {
            sparseX.Set(e, x[e]);
            sparseImage.Set(e, image[e]);
        }
        const mpz_class expected = ref::Form(count, a, b);
        const Int byImage = counts.Form(x, y);
        const Int byCoimage = counts.Dot(y, counts.Coimage(x));
        const Int bySparse = Dot(sparseX, sparseImage);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(bits) + " bits");
        // A raised mark sends the calculation to a wider pass; without it the answer is exact.
        if (calc::PassHolds<Int>()) {
            EXPECT_EQ(Big(byImage), expected);
            EXPECT_EQ(Big(byCoimage), expected);
            EXPECT_EQ(Big(bySparse), expected);
        }
        if (bits <= 31) {
            DimensionVector da{}, db{};
            for (int e = 0; e < n; ++e) {
                da[e] = static_cast<int>(a[e].get_si());
                db[e] = static_cast<int>(b[e].get_si());
            }
            const std::optional<std::int64_t> store = q.EulerFormExact(da, db);
            EXPECT_EQ(store.has_value(), FitsBits(expected, 64));
            if (store) {
                EXPECT_EQ(mpz_class(std::to_string(*store)), expected);
            }
        }
    }
    Checked64::ClearOverflow();
}

// The unchecked sums at the edge of their bound: 31 terms of the largest products of a-bit and
// b-bit factors, a + b on either side of the word's limit. Where the sum is not checked it must
// be exact, and where it leaves the word the mark must be raised.
TYPED_TEST(FormKernels, UncheckedSumsAtTheirBound) {
    using Int = TypeParam;
    if constexpr (MachineWord<Int>::kMachine) {
        const int word = BitsOf<Int>();
        for (int total = word - 10; total <= word; ++total) {
            for (const int a : {1, total / 2, total - 1}) {
                const int b = total - a;
                const mpz_class fa = (mpz_class(1) << a) - 1;
                const mpz_class fb = (mpz_class(1) << b) - 1;
                for (const int sign : {1, -1}) {
                    SCOPED_TRACE(std::to_string(a) + " + " + std::to_string(b) + " bits, sign " +
                                 std::to_string(sign));
                    Checked64::ClearOverflow();
                    calc::SparseVector<Int> x, image;
                    std::vector<VectorOf<Int>> vectors(2), images(2);
                    for (int e = 0; e < kVectorSize; ++e) {
                        x.Set(e, FromBig<Int>(fa));
                        image.Set(e, FromBig<Int>(sign * fb));
                        vectors[e % 2][e] = FromBig<Int>(fa);
                        images[0][e] = images[1][e] = FromBig<Int>(sign * fb);
                    }
                    const mpz_class expected = kVectorSize * fa * sign * fb;
                    const Int sum = Dot(x, image);
                    if (Checked64::Overflowed()) {
                        EXPECT_FALSE(FitsBits(expected, word));
                    } else {
                        EXPECT_EQ(Big(sum), expected);
                    }
                    // The form table's sums, on a quiver without arrows (n = 30 terms at most).
                    Checked64::ClearOverflow();
                    ArrowCounts<Int> none;
                    none.Reset(kMaxVertices);
                    none.FindHeads();
                    const calc::FormTable<Int> forms =
                        calc::FormsAmong<Int>(none, vectors, &images);
                    for (int i = 0; i < 2; ++i) {
                        // Entries 0, 2, ..., 28 and 1, 3, ..., 29 of the 30 vertices.
                        const mpz_class value = 15 * fa * sign * fb;
                        if (Checked64::Overflowed()) {
                            EXPECT_FALSE(FitsBits(value, word));
                        } else {
                            EXPECT_EQ(Big(forms(i, 0)), value);
                        }
                    }
                    // The sums of a vector and a multiple of another, and of two multiples.
                    Checked64::ClearOverflow();
                    calc::SparseVector<Int> sum2 = x;
                    sum2.AddMultiple(FromBig<Int>(sign * fb), x);
                    const mpz_class added = fa + sign * fb * fa;
                    if (Checked64::Overflowed()) {
                        EXPECT_FALSE(FitsBits(added, word));
                    } else {
                        EXPECT_EQ(Big(sum2.Entries()[0]), added);
                    }
                    Checked64::ClearOverflow();
                    calc::SparseVector<Int> combined;
                    combined.Combine(FromBig<Int>(sign * fb), x, FromBig<Int>(fb), x);
                    const mpz_class both = (sign + 1) * fb * fa;
                    if (Checked64::Overflowed()) {
                        EXPECT_FALSE(FitsBits(sign * fb * fa, word) && FitsBits(both, word));
                    } else {
                        EXPECT_EQ(Big(combined.Entries()[0]), both);
                    }
                }
            }
        }
        EXPECT_TRUE(calc::UncheckedSumFits<Int>(word - 6, kVectorSize));
        EXPECT_FALSE(calc::UncheckedSumFits<Int>(word - 5, kVectorSize));
        EXPECT_TRUE(calc::UncheckedSumFits<Int>(word - 2, 2));
        EXPECT_FALSE(calc::UncheckedSumFits<Int>(word - 1, 2));
        Checked64::ClearOverflow();
    } else {
        EXPECT_FALSE(calc::UncheckedSumFits<Int>(1, 2));
    }
}

// The forms among combinations of objects from the forms among the objects, against the sum
// written out over both coordinates, in every pass: random sparse tables with entries up to 40
// bits, and combinations that are unit vectors (the objects themselves), single multiples, 0,
// or sparse sums, so that the unit rows and the general ones meet in every order.
TYPED_TEST(FormKernels, FormsOfCombinationsAsTheSum) {
    using Int = TypeParam;
    std::mt19937 random(59);
    for (int trial = 0; trial < 400; ++trial) {
        const int m = 1 + static_cast<int>(random() % 30);
        const int k = 1 + static_cast<int>(random() % m);
        const int bits = 1 + static_cast<int>(random() % 40);
        std::vector<std::vector<mpz_class>> f(m, std::vector<mpz_class>(m));
        calc::FormTable<Int> forms(m);
        for (int t = 0; t < m; ++t) {
            for (int u = 0; u < m; ++u) {
                f[t][u] = t == u              ? mpz_class(1)
                          : random() % 5 == 0 ? RandomOfBits(random, bits)
                                              : mpz_class(0);
                forms.Set(t, u, FromBig<Int>(f[t][u]));
            }
        }
        std::vector<std::vector<mpz_class>> coefficients(k, std::vector<mpz_class>(m));
        std::vector<VectorOf<Int>> x(k);
        for (int a = 0; a < k; ++a) {
            const unsigned kind = random() % 4;
            const int t = static_cast<int>(random() % m);
            if (kind == 0 || kind == 1) {
                coefficients[a][t] = kind == 0 ? 1 : 2;
            } else if (kind == 2) {
                for (int u = 0; u < m; ++u) {
                    if (random() % 3 == 0) {
                        coefficients[a][u] = RandomOfBits(random, 1 + bits / 2);
                    }
                }
            }  // kind 3: the zero vector
            for (int u = 0; u < m; ++u) {
                x[a][u] = FromBig<Int>(coefficients[a][u]);
            }
        }
        Checked64::ClearOverflow();
        const calc::FormTable<Int> combined = calc::FormsOfCombinations<Int>(x, forms);
        if (!calc::PassHolds<Int>()) {
            continue;
        }
        ASSERT_EQ(combined.Size(), k);
        for (int a = 0; a < k; ++a) {
            for (int b = 0; b < k; ++b) {
                mpz_class expected = 0;
                for (int u = 0; u < m; ++u) {
                    mpz_class column = 0;  // entry u of x_a times the table
                    for (int t = 0; t < m; ++t) {
                        column += coefficients[a][t] * f[t][u];
                    }
                    expected += column * coefficients[b][u];
                }
                ASSERT_EQ(Big(combined(a, b)), expected)
                    << "trial " << trial << ", " << a << " " << b;
            }
        }
    }
    Checked64::ClearOverflow();
}

// The forms of combinations from a form table (the sized sums of the 128-bit pass among them)
// against sum x_a[t] * <B_t, B_u> * x_b[u] summed in GMP, on random sparse tables and coordinates
// whose sizes run from a few bits to past each word's bound, so that every pass meets sums it
// may leave unchecked, sums it must check, and sums beyond its word (where it raises the mark).
TYPED_TEST(FormKernels, FormsOfCombinationsAsTheDefinition) {
    using Int = TypeParam;
    std::mt19937 random(35);
    for (int trial = 0; trial < 300; ++trial) {
        const int m = 1 + static_cast<int>(random() % 20);
        const int k = 1 + static_cast<int>(random() % m);
        const int formBits = 1 + static_cast<int>(random() % 70);
        const int xBits = 1 + static_cast<int>(random() % 64);
        std::vector<std::vector<mpz_class>> form(m, std::vector<mpz_class>(m));
        calc::FormTable<Int> forms(m);
        Checked64::ClearOverflow();
        for (int t = 0; t < m; ++t) {
            for (int u = 0; u < m; ++u) {
                if (random() % 3 == 0) {
                    form[t][u] = RandomOfBits(random, 1 + static_cast<int>(random() % formBits));
                    forms.Set(t, u, FromBig<Int>(form[t][u]));
                }
            }
        }
        std::vector<std::vector<mpz_class>> coordinates(k, std::vector<mpz_class>(m));
        std::vector<VectorOf<Int>> x(k);
        for (int a = 0; a < k; ++a) {
            for (int t = 0; t < m; ++t) {
                if (random() % 2 == 0) {
                    coordinates[a][t] =
                        RandomOfBits(random, 1 + static_cast<int>(random() % xBits));
                    x[a][t] = FromBig<Int>(coordinates[a][t]);
                }
            }
        }
        if (!calc::PassHolds<Int>()) {
            continue;  // inputs beyond this pass
        }
        const calc::FormTable<Int> out = calc::FormsOfCombinations<Int>(x, forms);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", forms of " + std::to_string(formBits) +
                     " bits, coordinates of " + std::to_string(xBits));
        bool fits = true;
        for (int a = 0; a < k; ++a) {
            for (int b = 0; b < k; ++b) {
                mpz_class expected = 0;
                for (int t = 0; t < m; ++t) {
                    mpz_class row = 0;
                    for (int u = 0; u < m; ++u) {
                        row += form[t][u] * coordinates[b][u];
                    }
                    expected += coordinates[a][t] * row;
                }
                fits = fits && (!MachineWord<Int>::kMachine || FitsBits(expected, BitsOf<Int>()));
                if (calc::PassHolds<Int>()) {
                    EXPECT_EQ(Big(out(a, b)), expected) << a << " " << b;
                }
            }
        }
        // A pass may leave its word on the way (a row beyond it) but never answer wrongly.
        if (!fits) {
            EXPECT_FALSE(calc::PassHolds<Int>());
        }
    }
    Checked64::ClearOverflow();
}

// The 128-bit pass's sized sums of objects (a step's new objects in the quiver's coordinates)
// against the sum in GMP, with sizes on either side of the bound: where the kernel takes a sum
// it is exact, and it declines every sum that might leave the word.
TEST(SizedCombination, AsTheDefinitionOn128Bits) {
    std::mt19937 random(36);
    int taken = 0, declined = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 1 + static_cast<int>(random() % kMaxVertices);
        const int m = 1 + static_cast<int>(random() % kVectorSize);
        const int xBits = 1 + static_cast<int>(random() % 90);
        const int basisBits = 1 + static_cast<int>(random() % 90);
        std::vector<VectorOf<Checked128>> basis(m);
        std::vector<std::vector<mpz_class>> exactBasis(m, std::vector<mpz_class>(n));
        std::array<int, kVectorSize> bits{};
        for (int t = 0; t < m; ++t) {
            for (int e = 0; e < n; ++e) {
                exactBasis[t][e] = RandomOfBits(random, static_cast<int>(random() % basisBits));
                basis[t][e] = FromBig<Checked128>(exactBasis[t][e]);
            }
            bits[t] = calc::BitSize(basis[t], n);
        }
        VectorOf<Checked128> x{};
        std::vector<mpz_class> exactX(m);
        ObjectSet ts = 0;
        for (int t = 0; t < m; ++t) {
            if (random() % 2 == 0) {
                exactX[t] = RandomOfBits(random, 1 + static_cast<int>(random() % xBits));
                x[t] = FromBig<Checked128>(exactX[t]);
                ts |= ObjectSet{1} << t;
            }
        }
        Checked64::ClearOverflow();
        VectorOf<Checked128> sum{};
        if (!calc::SizedCombination<Checked128>(x, ts, basis, bits, n, sum)) {
            ++declined;
            continue;
        }
        ++taken;
        EXPECT_FALSE(Checked64::Overflowed());
        for (int e = 0; e < n; ++e) {
            mpz_class expected = 0;
            for (int t = 0; t < m; ++t) {
                expected += exactX[t] * exactBasis[t][e];
            }
            ASSERT_EQ(Big(sum[e]), expected) << "trial " << trial << ", entry " << e;
        }
    }
    EXPECT_GT(taken, 100);
    EXPECT_GT(declined, 100);
    Checked64::ClearOverflow();
}

// The form table against a plain matrix under random writes, pairs written again included
// (with 0 too): values, rows, the objects each one meets and is met by.
TYPED_TEST(FormKernels, FormTableAsAMatrix) {
    using Int = TypeParam;
    std::mt19937 random(38);
    for (int trial = 0; trial < 200; ++trial) {
        const int m = 1 + static_cast<int>(random() % kVectorSize);
        calc::FormTable<Int> table(m);
        std::vector<std::vector<mpz_class>> matrix(m, std::vector<mpz_class>(m));
        for (int write = 0; write < 3 * m; ++write) {
            const int i = static_cast<int>(random() % m);
            const int j = static_cast<int>(random() % m);
            const mpz_class value = random() % 3 == 0 ? mpz_class(0) : RandomOfBits(random, 40);
            table.Set(i, j, FromBig<Int>(value));
            matrix[i][j] = value;
        }
        for (int i = 0; i < m; ++i) {
            ObjectSet row = 0, column = 0;
            for (int j = 0; j < m; ++j) {
                EXPECT_EQ(Big(table(i, j)), matrix[i][j]) << i << " " << j;
                row |= static_cast<ObjectSet>(matrix[i][j] != 0) << j;
                column |= static_cast<ObjectSet>(matrix[j][i] != 0) << j;
                if (matrix[i][j] != 0) {
                    EXPECT_EQ(Big(table.NonZero(i, j)), matrix[i][j]);
                }
            }
            EXPECT_EQ(table.Row(i), row);
            EXPECT_EQ(table.Meets(i), row & ~(ObjectSet{1} << i));
            EXPECT_EQ(table.MetBy(i), column & ~(ObjectSet{1} << i));
        }
    }
}

// The one path counter, in each pass, against the definition (a sum over arrows), on random
// quivers whose path counts run far beyond 64 bits; a machine pass raises its mark exactly when
// some count does not fit it.
TYPED_TEST(FormKernels, PathCountsAsTheDefinition) {
    using Int = TypeParam;
    std::mt19937 random(32);
    for (int trial = 0; trial < 200; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 1, 16, q, trial % 3 == 0 ? 300 : 4);
        const int n = q.m_vertexCount;
        const std::optional<ref::Matrix> expected = ref::Paths(ref::CountsOf(q));
        ASSERT_TRUE(expected.has_value());
        ArrowCounts<Int> counts = ArrowCounts<Int>::OfArrows(q);
        for (const bool from : {true, false}) {
            SCOPED_TRACE("trial " + std::to_string(trial) + (from ? " from" : " to"));
            Checked64::ClearOverflow();
            const std::vector<VectorOf<Int>> rows = calc::AllPaths<Int>(counts, from);
            // A row for every vertex, also where the pass stopped early.
            ASSERT_EQ(static_cast<int>(rows.size()), n);
            bool fits = true;
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    const mpz_class& paths = from ? (*expected)[i][j] : (*expected)[j][i];
                    fits = fits && (!MachineWord<Int>::kMachine || FitsBits(paths, BitsOf<Int>()));
                    if (calc::PassHolds<Int>()) {
                        EXPECT_EQ(Big(rows[i][j]), paths) << i << " " << j;
                    }
                }
            }
            EXPECT_EQ(calc::PassHolds<Int>(), fits);
        }
    }
    Checked64::ClearOverflow();
}

// The branch-free test of a vector's entries against 32 bits, against each entry's own test, on
// values at the edges of 32 bits and of the word, in every place of the vector.
TYPED_TEST(FormKernels, FitsDimensionVectorAsEachEntry) {
    using Int = TypeParam;
    std::vector<mpz_class> edges;
    for (const int bits : {31, 32, 33, 63, 64, 65, 127, 128}) {
        const mpz_class power = mpz_class(1) << bits;
        for (const int d : {-1, 0, 1}) {
            edges.push_back(power + d);
            edges.push_back(-power + d);
        }
    }
    edges.push_back(0);
    std::mt19937 random(34);
    for (const mpz_class& edge : edges) {
        for (int trial = 0; trial < 20; ++trial) {
            Checked64::ClearOverflow();
            const Int value = FromBig<Int>(edge);
            if (!calc::PassHolds<Int>()) {
                continue;  // not a value of this pass
            }
            VectorOf<Int> v{};
            const int n = 1 + static_cast<int>(random() % kVectorSize);
            for (int e = 0; e < n; ++e) {
                v[e] = FromBig<Int>(RandomOfBits(random, static_cast<int>(random() % 32)));
            }
            const int at = static_cast<int>(random() % n);
            v[at] = value;
            bool each = true;
            for (int e = 0; e < n; ++e) {
                each = each && calc::Fits32(v[e]);
            }
            SCOPED_TRACE(edge.get_str() + " at " + std::to_string(at) + " of " + std::to_string(n));
            EXPECT_EQ(calc::FitsDimensionVector(v, n), each);
            EXPECT_EQ(each, FitsBits(edge, 32));
            DimensionVector out{};
            EXPECT_EQ(calc::ToDimensionVector(v, out), each);
        }
    }
    Checked64::ClearOverflow();
}

// The same on acyclic arrow counts of up to 62 bits (the counts of derived quivers), whose path
// counts fall on either side of 2^63, 2^64 and 2^127: the machine passes hold exactly where every
// count fits them, with the exact counts.
TYPED_TEST(FormKernels, PathCountsOfLargeCountsAsTheDefinition) {
    using Int = TypeParam;
    std::mt19937 random(39);
    int wide = 0;  // trials with a count between 2^64 and 2^127
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 2 + static_cast<int>(random() % 10);
        const int bits = 1 + static_cast<int>(random() % 62);
        ref::Matrix count(n, ref::Vector(n));
        ArrowCounts<Int> counts;
        counts.Reset(n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < i; ++j) {  // arrows to lower numbers only: no cycle
                if (random() % 2 == 0) {
                    mpz_class c = RandomOfBits(random, 1 + static_cast<int>(random() % bits));
                    c = abs(c);
                    count[i][j] = c;
                    counts.m_count[i][j] = FromBig<Int>(c);
                }
            }
        }
        counts.FindHeads();
        ASSERT_TRUE(counts.OrderSinksFirst());
        const std::optional<ref::Matrix> expected = ref::Paths(count);
        ASSERT_TRUE(expected.has_value());
        mpz_class most = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                most = std::max(most, (*expected)[i][j]);
            }
        }
        wide += most >= mpz_class(1) << 64 && most < mpz_class(1) << 127;
        for (const bool from : {true, false}) {
            SCOPED_TRACE("trial " + std::to_string(trial) + (from ? " from" : " to"));
            Checked64::ClearOverflow();
            const std::vector<VectorOf<Int>> rows = calc::AllPaths<Int>(counts, from);
            ASSERT_EQ(static_cast<int>(rows.size()), n);
            const bool fits = !MachineWord<Int>::kMachine || FitsBits(most, BitsOf<Int>());
            EXPECT_EQ(calc::PassHolds<Int>(), fits);
            for (int i = 0; i < n && calc::PassHolds<Int>(); ++i) {
                for (int j = 0; j < n; ++j) {
                    const mpz_class& paths = from ? (*expected)[i][j] : (*expected)[j][i];
                    EXPECT_EQ(Big(rows[i][j]), paths) << i << " " << j;
                }
            }
        }
    }
    EXPECT_GT(wide, 20);
    Checked64::ClearOverflow();
}

// The store's path counts are the same counter's, on 32-bit entries.
TEST(PathCounts, StoreCountsAreTheCounter) {
    std::mt19937 random(33);
    for (int trial = 0; trial < 200; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 1, 10, q, trial % 2 == 0 ? 300 : 3);
        const int n = q.m_vertexCount;
        const ref::Matrix expected = *ref::Paths(ref::CountsOf(q));
        for (const Side side : {Side::Right, Side::Left}) {
            std::array<DimensionVector, kVectorSize> rows{};
            const bool fits = q.AllPaths(side, rows);
            bool expectedFits = true;
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    const mpz_class& paths = side == Side::Right ? expected[i][j] : expected[j][i];
                    expectedFits = expectedFits && paths <= INT_MAX;
                    if (fits) {
                        EXPECT_EQ(mpz_class(rows[i][j]), paths);
                    }
                }
            }
            EXPECT_EQ(fits, expectedFits) << "trial " << trial;
        }
    }
}

// The one sinks-first order: cases from the definition, and on random quivers the order the
// definition gives (each time the lowest-numbered vertex whose heads are all placed).
struct OrderCase {
    const char* name;
    int n;
    std::vector<std::uint32_t> heads;
    bool anyWhenStuck;
    std::vector<int> expected;
};

class SinksFirstOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(SinksFirstOrder, Cases) {
    const OrderCase& c = GetParam();
    std::array<std::uint32_t, kVectorSize> heads{};
    std::copy(c.heads.begin(), c.heads.end(), heads.begin());
    std::array<int, kVectorSize> order{};
    const int placed = SinksFirst(c.n, heads, order, c.anyWhenStuck);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + placed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SinksFirstOrder,
    testing::Values(
        OrderCase{.name = "NoVertices", .n = 0, .heads = {}, .anyWhenStuck = false, .expected = {}},
        OrderCase{.name = "NoArrows",
                  .n = 3,
                  .heads = {0, 0, 0},
                  .anyWhenStuck = false,
                  .expected = {0, 1, 2}},
        OrderCase{.name = "TwoIntoOne",
                  .n = 3,
                  .heads = {0b010, 0, 0b010},
                  .anyWhenStuck = false,
                  .expected = {1, 0, 2}},
        OrderCase{.name = "PathDownwards",
                  .n = 3,
                  .heads = {0, 0b001, 0b010},
                  .anyWhenStuck = false,
                  .expected = {0, 1, 2}},
        OrderCase{.name = "PathUpwards",
                  .n = 3,
                  .heads = {0b010, 0b100, 0},
                  .anyWhenStuck = false,
                  .expected = {2, 1, 0}},
        OrderCase{.name = "CycleStops",
                  .n = 3,
                  .heads = {0b010, 0b001, 0},
                  .anyWhenStuck = false,
                  .expected = {2}},
        OrderCase{.name = "CyclePlacesLowest",
                  .n = 3,
                  .heads = {0b010, 0b001, 0},
                  .anyWhenStuck = true,
                  .expected = {2, 0, 1}},
        OrderCase{.name = "ThirtyOneVertices",
                  .n = 31,
                  .heads = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                  .anyWhenStuck = false,
                  .expected = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(SinksFirstOrder, AsTheDefinitionOnRandomQuivers) {
    std::mt19937 random(34);
    for (int trial = 0; trial < 300; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 1, 30, q, 2);
        const std::optional<std::vector<int>> expected = ref::SinksFirst(ref::CountsOf(q));
        ASSERT_TRUE(expected.has_value());
        const ArrowCounts<Checked64> counts = ArrowCounts<Checked64>::OfArrows(q);
        EXPECT_EQ(std::vector<int>(counts.m_order.begin(), counts.m_order.end()), *expected);
        std::unique_ptr<IndexNode> built;
        ASSERT_TRUE(q.BuildVertexOrder(-1, -1, built));
        q.m_vertexList = std::move(built);
        EXPECT_EQ(OrderOf(q), *expected);
    }
}

}  // namespace

namespace {

// Whether a vector's entries all fit 32 bits (the one check before the 32-bit search), against
// the definition on vectors with entries at and just beyond both ends, in every pass.
TYPED_TEST(FormKernels, AllFit32IsEveryEntryFitting) {
    using Int = TypeParam;
    std::mt19937 random(47);
    const mpz_class top = mpz_class(1) << 31;
    const mpz_class ends[] = {
        0, 1, -1, top - 1, top, -top, -top - 1, mpz_class(1) << 40, -(mpz_class(1) << 62)};
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 1 + static_cast<int>(random() % 30);
        VectorOf<Int> v{};
        bool fits = true;
        for (int e = 0; e < n; ++e) {
            const mpz_class entry = random() % 4 == 0 ? ends[random() % std::size(ends)]
                                                      : mpz_class(static_cast<int>(random() % 9));
            v[e] = FromBig<Int>(entry);
            fits = fits && entry >= -top && entry < top;
        }
        // Only the entries asked for count.
        if (n < kVectorSize && trial % 3 == 0) {
            v[n] = FromBig<Int>(top);
        }
        ASSERT_EQ(calc::AllFit32<Int>(v, (std::uint32_t{1} << n) - 1), fits) << trial;
    }
}

// The arrow counts from the Euler matrix's counts are those from the quiver's arrows: the same
// counts, heads, tails and vertex order, on random quivers with many parallel arrows.
TEST(ArrowCountsOf, EulerMatrixGivesTheQuiversCounts) {
    std::mt19937 random(53);
    for (int trial = 0; trial < 300; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 1, 30, q, trial % 5 == 0 ? 300 : 3);
        const ArrowCounts<Checked64> fromArrows = ArrowCounts<Checked64>::Of(q);
        const ArrowCounts<Checked64> fromForm = ArrowCounts<Checked64>::Of(q, EulerMatrix(q));
        const int n = q.m_vertexCount;
        ASSERT_EQ(fromForm.m_n, n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                ASSERT_TRUE(fromForm.m_count[i][j] == fromArrows.m_count[i][j]) << trial;
            }
        }
        ASSERT_EQ(fromForm.m_headSupport, fromArrows.m_headSupport) << trial;
        ASSERT_EQ(fromForm.m_tailSupport, fromArrows.m_tailSupport) << trial;
        ASSERT_TRUE(std::equal(fromForm.m_order.begin(), fromForm.m_order.end(),
                               fromArrows.m_order.begin(), fromArrows.m_order.end()))
            << trial;
    }
}

// <v, v> over the support of v only: the same as the form of v with itself and as the sum
// written out over the arrows, on random quivers and vectors (sparse and dense, with entries up
// to the 32-bit ends and of both signs).
TEST(EulerMatrix, SquareIsTheFormOfAVectorWithItself) {
    std::mt19937 random(19);
    const int ends[] = {0, 1, -1, 5, INT_MAX, INT_MIN, -7};
    for (int trial = 0; trial < 2000; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 1, 30, q, trial % 7 == 0 ? 300 : 3);
        DimensionVector v{};
        for (int i = 0; i < q.m_vertexCount; ++i) {
            v[i] = random() % 3 == 0 ? ends[random() % std::size(ends)]
                                     : static_cast<int>(random() % 6);
        }
        __int128 literal = 0;
        for (int i = 0; i < q.m_vertexCount; ++i) {
            literal += static_cast<__int128>(v[i]) * v[i];
            for (const int head : q.Heads(i)) {
                literal -= static_cast<__int128>(v[i]) * v[head];
            }
        }
        const EulerMatrix form(q);
        ASSERT_TRUE(form.Square(v) == literal) << trial;
        ASSERT_TRUE(form(v, v) == literal) << trial;
    }
}

}  // namespace
