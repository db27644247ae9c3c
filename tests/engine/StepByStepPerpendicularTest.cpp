#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/Decomposition.h"
#include "engine/ExactPerpendicular.h"
#include "engine/Quiver.h"
#include "support/ExactReference.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"
#include "support/StepByStep.h"

// The perpendicular categories taken literally: path counts by recursion, every form summed over
// all vertices and arrows, a generic decomposition (taken literally) for every vertex, derived
// quivers from the forms among the objects, and the summands' coordinates by exact elimination.
// The engine skips the decompositions whose result it knows, stops once a category of an
// exceptional vector is complete, and carries the forms among the objects from step to step: it
// must give the very same objects in the very same order, and fail where this fails.

namespace {

using Matrix = std::vector<Vector>;

long long PathCount(const Matrix& count, int from, int to) {
    long long paths = from == to ? 1 : 0;
    for (std::size_t k = 0; k < count.size(); ++k) {
        if (count[from][k] != 0) {
            paths += count[from][k] * PathCount(count, static_cast<int>(k), to);
        }
    }
    return paths;
}

Vector Unit(int n, int i) {
    Vector unit(n, 0);
    unit[i] = 1;
    return unit;
}

// The simple objects of the right or left perpendicular category of d on the quiver `count`, with
// the lists of its decompositions in `order`.
bool OfVector(const Matrix& count, const std::vector<int>& order, bool right, const Vector& d,
              Matrix& out) {
    const int n = static_cast<int>(count.size());
    if (n > 0 && order.empty()) {
        return false;
    }
    const StepByStep literal(count, order);
    Matrix ends(n, Vector(n, 0));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            ends[i][j] = right ? PathCount(count, i, j) : PathCount(count, j, i);
        }
        if (ends[i] == d) {
            out.clear();
            for (int k = 0; k < n; ++k) {
                if (k != i) {
                    out.push_back(Unit(n, k));
                }
            }
            return true;
        }
    }
    Matrix rows;
    for (int i = 0; i < n; ++i) {
        const long long c = right ? literal.Form(d, ends[i]) : literal.Form(ends[i], d);
        Vector t(n);
        for (int e = 0; e < n; ++e) {
            t[e] = ends[i][e] - c * d[e];
        }
        const auto list = literal.Decompose(t);
        if (!list) {
            return false;
        }
        for (const Entry& summand : *list) {
            if (std::find(rows.begin(), rows.end(), summand.vector) == rows.end()) {
                rows.push_back(summand.vector);
            }
        }
    }
    // An object settles once every pending one has form 0 against it, and loses the settled
    // ones it meets, by the forms among the objects as collected.
    const int m = static_cast<int>(rows.size());
    if (m > kVectorSize) {
        return false;
    }
    Matrix f(m, Vector(m, 0));
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            f[k][j] = right ? literal.Form(rows[j], rows[k]) : literal.Form(rows[k], rows[j]);
        }
    }
    if (!reference::SettleObjects(rows, f, n)) {
        return false;
    }
    out = rows;
    return true;
}

Matrix CountsOf(Quiver& q) {
    const int n = q.m_vertexCount;
    Matrix count(n, Vector(n, 0));
    for (int i = 0; i < n; ++i) {
        for (const int head : q.Heads(i)) {
            ++count[i][head];
        }
    }
    return count;
}

// The category of the summands, one summand at a time, in the order of the result.
bool Category(Quiver& q, bool right, const Matrix& summands, Matrix& objects) {
    const Matrix count = CountsOf(q);
    const int n = static_cast<int>(count.size());
    const StepByStep onQ(count, OrderOf(q));
    const int r = static_cast<int>(summands.size());
    Matrix basis;
    for (int i = 0; i < n && r == 0; ++i) {
        basis.push_back(Unit(n, i));
    }
    for (int e = 0; e < r; ++e) {
        const Vector& summand = summands[right ? e : r - 1 - e];
        const int m = static_cast<int>(basis.size());
        Vector target = summand;
        Matrix w = count;
        std::vector<int> order = OrderOf(q);
        if (e > 0) {
            // The coordinates by exact elimination (not the engine's search).
            const auto exact = [](const Vector& v) {
                reference::Vector out;
                for (const long long e : v) {
                    out.emplace_back(static_cast<long>(e));
                }
                return out;
            };
            reference::Matrix exactBasis;
            for (const Vector& b : basis) {
                exactBasis.push_back(exact(b));
            }
            reference::Vector x;
            const reference::Found found = reference::Coordinates(exactBasis, exact(summand), x);
            if (found == reference::Found::GaveUp) {
                return false;
            }
            target.assign(m, 0);
            for (int t = 0; t < m && found == reference::Found::Yes; ++t) {
                target[t] = x[t].get_si();
            }
            w.assign(m, Vector(m, 0));
            for (int i = 0; i < m; ++i) {
                for (int j = 0; j < m; ++j) {
                    const long long form = onQ.Form(basis[i], basis[j]);
                    if (i != j && w[j][i] == 0 && form < 0) {
                        w[i][j] = -form;
                    }
                }
            }
            order = reference::SinksFirst(w).value_or(std::vector<int>{});
        }
        Matrix simple;
        if (!OfVector(w, order, right, target, simple) || static_cast<int>(simple.size()) > n) {
            return false;
        }
        for (Vector& object : simple) {
            if (e > 0) {
                Vector converted(n, 0);
                for (int t = 0; t < m; ++t) {
                    for (int v = 0; v < n; ++v) {
                        converted[v] += object[t] * basis[t][v];
                    }
                }
                object = converted;
            }
        }
        basis = simple;
    }
    // Sinks first: each time the lowest unplaced object with form 0 against every other
    // unplaced one, else the lowest unplaced one.
    const int m = static_cast<int>(basis.size());
    std::vector<bool> placed(m, false);
    objects.clear();
    for (int step = 0; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m && next < 0; ++k) {
            bool free = !placed[k];
            for (int j = 0; j < m && free; ++j) {
                free = j == k || placed[j] || onQ.Form(basis[k], basis[j]) == 0;
            }
            next = free ? k : -1;
        }
        for (int k = 0; k < m && next < 0; ++k) {
            next = placed[k] ? -1 : k;
        }
        placed[next] = true;
        objects.push_back(basis[next]);
    }
    return true;
}

std::string Text(const Matrix& vectors) {
    std::string text;
    for (const Vector& v : vectors) {
        text += "(";
        for (std::size_t i = 0; i < v.size(); ++i) {
            text += (i ? "," : "") + std::to_string(v[i]);
        }
        text += ")";
    }
    return text;
}

Matrix Rows(const Decomposition& d, int n) {
    Matrix rows;
    for (int k = 0; k < d.m_vectorCount; ++k) {
        rows.emplace_back(d.m_vectors[k].begin(), d.m_vectors[k].begin() + n);
    }
    return rows;
}

Matrix Rows(const std::vector<ExactVector>& vectors, int n) {
    Matrix rows;
    for (const ExactVector& v : vectors) {
        Vector row;
        for (int i = 0; i < n; ++i) {
            row.push_back(v[i].ToInt64().value_or(0));
        }
        rows.push_back(row);
    }
    return rows;
}

// One vector's category, through the engine's entry for it.
void ExpectSameOfVector(Quiver& q, Side side, const Vector& d) {
    const int n = q.m_vertexCount;
    Decomposition record;
    record.Reset(n);
    for (int i = 0; i < n; ++i) {
        record.m_target[i] = static_cast<int>(d[i]);
    }
    Matrix expected;
    const bool answered = OfVector(CountsOf(q), OrderOf(q), side == Side::Right, d, expected);
    const CountOrOutcome outcome = q.PerpendicularOfVector(side, record);
    ASSERT_EQ(outcome.Done(), answered);
    if (answered) {
        EXPECT_EQ(Text(Rows(record, n)), Text(expected));
    }
}

// The category of a list of summands, and the category the ss calculation takes next: the right
// one of the left one's objects.
void ExpectSameCategories(Quiver& q, const Decomposition& summands) {
    const int n = q.m_vertexCount;
    const Matrix list = Rows(summands, n);
    for (const Side side : {Side::Right, Side::Left}) {
        SCOPED_TRACE(side == Side::Right ? "right" : "left");
        std::vector<ExactVector> objects;
        const CountOrOutcome outcome = ExactPerpendicularCategory(q, side, summands, objects);
        Matrix expected;
        ASSERT_EQ(outcome.Done(), Category(q, side == Side::Right, list, expected));
        if (!outcome.Done()) {
            continue;
        }
        EXPECT_EQ(Text(Rows(objects, n)), Text(expected));
        if (side == Side::Left) {
            std::vector<ExactVector> generated;
            const CountOrOutcome next =
                ExactPerpendicularCategory(q, Side::Right, objects, generated);
            Matrix expectedNext;
            ASSERT_EQ(next.Done(), Category(q, true, expected, expectedNext));
            if (next.Done()) {
                EXPECT_EQ(Text(Rows(generated, n)), Text(expectedNext));
            }
        }
    }
}

TEST(StepByStepPerpendicular, CategoriesOfGenericDecompositions) {
    std::mt19937 random(77);
    int answered = 0;
    for (int trial = 0; trial < 400; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 2, 7, q);
        Decomposition generic;
        ASSERT_TRUE(DecomposeRandomVector(random, 5, q, generic).Done());
        SCOPED_TRACE("trial " + std::to_string(trial) + " " + ListText(generic, q.m_vertexCount));
        ExpectSameCategories(q, generic);
        answered += generic.m_vectorCount > 1 ? 1 : 0;
    }
    EXPECT_GT(answered, 100);  // most lists take more than one step
}

// Summands of different vectors' decompositions in one list: later summands are often no
// combination of the objects found before them, and count as the zero vector there.
TEST(StepByStepPerpendicular, CategoriesOfUnrelatedSummands) {
    std::mt19937 random(79);
    for (int trial = 0; trial < 300; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 2, 7, q);
        const int n = q.m_vertexCount;
        Decomposition list;
        list.Reset(n);
        for (int k = 0; k < 3; ++k) {
            Decomposition generic;
            ASSERT_TRUE(DecomposeRandomVector(random, 4, q, generic).Done());
            if (generic.m_vectorCount > 0 && list.m_vectorCount < n) {
                list.m_vectors[list.m_vectorCount] =
                    generic.m_vectors[random() % generic.m_vectorCount];
                list.m_multiplicities[list.m_vectorCount++] = 1;
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial) + " " + ListText(list, n));
        ExpectSameCategories(q, list);
    }
}

// Unit vectors (the step whose decompositions are skipped but one), the summands of generic
// decompositions (exceptional ones end early) and random vectors, which may be neither.
TEST(StepByStepPerpendicular, CategoriesOfOneVector) {
    std::mt19937 random(78);
    for (int trial = 0; trial < 300; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 2, 7, q);
        const int n = q.m_vertexCount;
        Matrix vectors;
        vectors.push_back(Unit(n, static_cast<int>(random() % n)));
        Decomposition generic;
        ASSERT_TRUE(DecomposeRandomVector(random, 6, q, generic).Done());
        for (const Vector& summand : Rows(generic, n)) {
            vectors.push_back(summand);
        }
        Vector any(n);
        for (long long& entry : any) {
            entry = static_cast<long long>(random() % 4);
        }
        vectors.push_back(any);
        for (const Vector& d : vectors) {
            for (const Side side : {Side::Right, Side::Left}) {
                SCOPED_TRACE("trial " + std::to_string(trial) + " " + Text({d}) +
                             (side == Side::Right ? " right" : " left"));
                ExpectSameOfVector(q, side, d);
            }
        }
    }
}

}  // namespace
