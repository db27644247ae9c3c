#include <benchmark/benchmark.h>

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
