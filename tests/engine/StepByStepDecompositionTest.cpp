#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/KroneckerDecomposition.h"
#include "support/QuiverBuilder.h"
#include "support/RandomQuiver.h"

// The generic decomposition taken literally, one merge at a time: the closest pair with a negative
// form (smallest first position among equals), the vectors between split by their form with the
// later one, and the merge table, with every form summed over all vertices and arrows. The
// engine's shortcuts (a reflection through a block of vectors in one sweep, reflections in closed
// form, kept vectors keeping their forms) must give the very same lists.

namespace {

using Vector = std::vector<long long>;

struct Entry {
    Vector vector;
    long long multiplicity;
};

class StepByStep {
public:
    explicit StepByStep(Quiver& q) : m_n(q.m_vertexCount), m_count(m_n, Vector(m_n, 0)) {
        for (int i = 0; i < m_n; ++i) {
            for (const int head : q.Heads(i)) {
                ++m_count[i][head];
            }
        }
        for (const IndexNode* node = q.m_vertexList.get(); node; node = node->m_next.get()) {
            m_order.push_back(node->m_index);
        }
    }

    std::vector<Entry> Decompose(const std::vector<int>& target) const {
        std::vector<Entry> list;
        for (const int v : m_order) {
            if (target[v] != 0) {
                Vector unit(m_n, 0);
                unit[v] = 1;
                list.push_back({unit, target[v]});
            }
        }
        while (list.size() > 1) {
            const int size = static_cast<int>(list.size());
            int c = -1, j = -1;
            for (int distance = 1; distance < size && c < 0; ++distance) {
                for (int first = 0; first + distance < size && c < 0; ++first) {
                    if (Form(list[first + distance].vector, list[first].vector) < 0) {
                        c = first;
                        j = first + distance;
                    }
                }
            }
            if (c < 0) {
                break;
            }
            std::vector<Entry> meeting, apart;
            for (int k = c + 1; k < j; ++k) {
                (Form(list[j].vector, list[k].vector) != 0 ? meeting : apart).push_back(list[k]);
            }
            const Entry alpha = list[c];
            const Entry beta = list[j];
            std::vector<Entry> merged = Merge(alpha, beta);
            std::vector<Entry> rebuilt(list.begin(), list.begin() + c);
            rebuilt.insert(rebuilt.end(), meeting.begin(), meeting.end());
            rebuilt.insert(rebuilt.end(), merged.begin(), merged.end());
            rebuilt.insert(rebuilt.end(), apart.begin(), apart.end());
            rebuilt.insert(rebuilt.end(), list.begin() + j + 1, list.end());
            list = rebuilt;
        }
        return list;
    }

private:
    long long Form(const Vector& x, const Vector& y) const {
        long long sum = 0;
        for (int i = 0; i < m_n; ++i) {
            sum += x[i] * y[i];
            for (int k = 0; k < m_n; ++k) {
                sum -= m_count[i][k] * x[i] * y[k];
            }
        }
        return sum;
    }

    static Vector Sum(long long onBeta, const Vector& beta, long long onAlpha,
                      const Vector& alpha) {
        Vector sum(beta.size());
        for (std::size_t i = 0; i < beta.size(); ++i) {
            sum[i] = onBeta * beta[i] + onAlpha * alpha[i];
        }
        return sum;
    }

    // The merge table, row by row.
    std::vector<Entry> Merge(const Entry& alpha, const Entry& beta) const {
        const long long ea = Form(alpha.vector, alpha.vector);
        const long long eb = Form(beta.vector, beta.vector);
        const long long a = -Form(beta.vector, alpha.vector);
        const long long ma = alpha.multiplicity, mb = beta.multiplicity;
        const Vector& av = alpha.vector;
        const Vector& bv = beta.vector;
        if (ea == 1 && eb == 1) {
            KroneckerSummands k;
            EXPECT_TRUE(KroneckerDecomposition(mb, ma, a, k));
            std::vector<Entry> out{{Sum(k.x1, bv, k.y1, av), k.m1}};
            if (k.m2 != 0) {
                out.push_back({Sum(k.x2, bv, k.y2, av), k.m2});
            }
            return out;
        }
        if (ea == 1 && eb <= 0 && ma - a * mb >= 0) {
            std::vector<Entry> out{{Sum(1, bv, a, av), mb}};
            if (ma - a * mb != 0) {
                out.push_back({av, ma - a * mb});
            }
            return out;
        }
        if (ea <= 0 && eb == 1 && mb - a * ma > 0) {
            return {{bv, mb - a * ma}, {Sum(a, bv, 1, av), ma}};
        }
        if (ea <= 0 && eb == 1 && mb - a * ma == 0) {
            return {{Sum(a, bv, 1, av), ma}};
        }
        return {{Sum(mb, bv, ma, av), 1}};
    }

    int m_n;
    std::vector<Vector> m_count;
    std::vector<int> m_order;
};

std::string Text(const std::vector<Entry>& list) {
    std::string text;
    for (const Entry& e : list) {
        text += text.empty() ? "(" : " (";
        for (std::size_t i = 0; i < e.vector.size(); ++i) {
            text += (i ? "," : "") + std::to_string(e.vector[i]);
        }
        text += ")x" + std::to_string(e.multiplicity);
    }
    return text;
}

void ExpectSameAsStepByStep(Quiver& q, const std::vector<int>& target) {
    Decomposition d;
    d.Reset(q.m_vertexCount);
    for (std::size_t i = 0; i < target.size(); ++i) {
        d.m_target[i] = target[i];
    }
    ASSERT_TRUE(q.GenericDecomposition(d).Done());
    EXPECT_EQ(ListText(d, q.m_vertexCount), Text(StepByStep(q).Decompose(target)));
}

TEST(StepByStepDecomposition, RandomQuivers) {
    std::mt19937 random(2026);
    for (int trial = 0; trial < 1500; ++trial) {
        Quiver q;
        AddRandomQuiver(random, 2, 7, q);
        std::vector<int> target;
        for (int i = 0; i < q.m_vertexCount; ++i) {
            target.push_back(static_cast<int>(random() % 40));
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        ExpectSameAsStepByStep(q, target);
    }
}

// Sources with many arrows into every one of a block of sinks, large sink entries: vectors are
// reflected through the whole block again and again, in both directions, and a neighbour's
// multiplicity sometimes runs out exactly.
TEST(StepByStepDecomposition, SourcesIntoBlocksOfSinks) {
    std::mt19937 random(14);
    for (int trial = 0; trial < 300; ++trial) {
        const int sources = 1 + static_cast<int>(random() % 3);
        const int sinks = 2 + static_cast<int>(random() % 7);
        const int arrows = 1 + static_cast<int>(random() % 6);
        Quiver q;
        for (int i = 0; i < sources + sinks; ++i) {
            q.AddVertex();
        }
        for (int s = 0; s < sources; ++s) {
            for (int t = sources; t < sources + sinks; ++t) {
                // Now and then one arrow fewer, so that the block is not quite uniform.
                const int count = arrows - (random() % 5 == 0 ? 1 : 0);
                for (int k = 0; k < count; ++k) {
                    q.AddArrow(s, t);
                }
            }
        }
        std::vector<int> target;
        for (int s = 0; s < sources; ++s) {
            target.push_back(1 + static_cast<int>(random() % 12));
        }
        const int base = 1 + static_cast<int>(random() % 3000);
        for (int t = 0; t < sinks; ++t) {
            target.push_back(base + static_cast<int>(random() % 3));
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        ExpectSameAsStepByStep(q, target);
    }
}

}  // namespace
