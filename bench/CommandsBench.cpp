#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

#include "bench/BenchQuivers.h"
#include "document/CvorlanDoc.h"

// Every calculation of the table as the window runs it (engine, result text and log), on every
// quiver of BenchQuivers.h, named command/quiver with the calculator's command names. Each
// should answer within 1 ms of CPU in a Release build.

namespace {

void RunCommand(benchmark::State& state, Calculation calculation,
                const bench::NamedQuiver& quiver) {
    CvorlanDoc doc;
    quiver.build(doc);
    for (auto _ : state) {
        doc.RunCalculation(calculation);
    }
}

const bool kRegistered = [] {
    for (const CalculationEntry& entry : kCalculations) {
        for (const bench::NamedQuiver& quiver : bench::AllQuivers()) {
            const std::string name = std::string(entry.name) + "/" + quiver.name;
            benchmark::RegisterBenchmark(name.c_str(), RunCommand, entry.calculation, quiver)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

// A search with no answer whose proof would take billions of steps stops at its budget.
void SearchGivesUp(benchmark::State& state) {
    Decomposition d;
    d.Reset(1);
    d.m_vectorCount = 3;
    d.m_vectors[0][0] = 2;
    d.m_vectors[1][0] = 4;
    d.m_vectors[2][0] = 6;
    for (auto _ : state) {
        DimensionVector rest{};
        rest[0] = 9999999;
        benchmark::DoNotOptimize(d.SearchCombination(rest));
    }
}
BENCHMARK(SearchGivesUp)->Unit(benchmark::kMillisecond);

// A search on 31 vectors of 30 vertices: a unit vector and 30 nearly parallel ones (determinant
// 1, entries up to 2^26, from repeated row additions), with a rest one off their sum, so that no
// combination exists and every independent tail the search tries is ill-conditioned. It runs to
// the step budget; each tail is decided exactly.
void SearchNearlyParallelTail(benchmark::State& state) {
    constexpr int n = kMaxVertices;
    std::mt19937 random(1);
    std::array<std::array<long long, n>, n> m{};
    for (int i = 0; i < n; ++i) {
        m[i][i] = 1;
    }
    for (int step = 0; step < 400; ++step) {
        const int from = static_cast<int>(random() % n);
        const int to = static_cast<int>((from + 1 + random() % (n - 1)) % n);
        const long long factor = 1 + static_cast<long long>(random() % 7);
        std::array<long long, n> next = m[to];
        bool small = true;
        for (int j = 0; j < n; ++j) {
            next[j] += factor * m[from][j];
            small = small && next[j] < (1 << 26) / n;
        }
        if (small) {
            m[to] = next;
        }
    }
    Decomposition d;
    d.Reset(n);
    d.m_vectorCount = n + 1;
    DimensionVector rest{};
    std::array<long long, n> sums{};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            d.m_vectors[i + 1][j] = static_cast<int>(m[i][j]);
            sums[j] += m[i][j];
        }
    }
    int largest = 0;
    for (int j = 0; j < n; ++j) {
        rest[j] = static_cast<int>(sums[j]);
        largest = sums[j] > sums[largest] ? j : largest;
    }
    d.m_vectors[0][largest] = 1;
    rest[0] += 1;
    for (auto _ : state) {
        Decomposition search = d;
        DimensionVector r = rest;
        benchmark::DoNotOptimize(search.SearchCombination(r));
    }
}
BENCHMARK(SearchNearlyParallelTail)->Unit(benchmark::kMillisecond);

// Input: a quiver of 8700 arrows, 300 out of each of 29 vertices, built arrow by arrow as the
// command line and the editor build it; each arrow points against the order the store starts
// with.
void Build8700Arrows(benchmark::State& state) {
    for (auto _ : state) {
        Quiver q;
        for (int i = 0; i < kMaxVertices; ++i) {
            q.AddVertex();
        }
        for (int i = 1; i < kMaxVertices; ++i) {
            for (int k = 0; k < kMaxArrowsPerVertex; ++k) {
                q.AddArrow(i, i - 1);
            }
        }
        benchmark::DoNotOptimize(q.m_arrows[kMaxVertices - 1][kMaxArrowsPerVertex - 1]);
    }
}
BENCHMARK(Build8700Arrows)->Unit(benchmark::kMillisecond);

}  // namespace
