#include <benchmark/benchmark.h>

#include "bench/BenchQuivers.h"
#include "engine/Decomposition.h"
#include "engine/Quiver.h"

// The engine's generic decomposition alone, without the document around it.

namespace {

void Decompose(benchmark::State& state, Quiver& quiver, const DimensionVector& target) {
    for (auto _ : state) {
        Decomposition d;
        d.Reset(quiver.m_vertexCount);
        d.m_target = target;
        benchmark::DoNotOptimize(quiver.GenericDecomposition(d));
    }
}

void BM_GenericKronecker3(benchmark::State& state) {
    Quiver q;
    q.AddVertex();
    q.AddVertex();
    for (int k = 0; k < 3; ++k) {
        q.AddArrow(0, 1);
    }
    Decompose(state, q, DimensionVector{1234567, 9876543});
}
BENCHMARK(BM_GenericKronecker3);

// The random 30-vertex pattern with up to `state.range(0)` arrows out of each vertex.
void BM_GenericRandom30(benchmark::State& state) {
    std::vector<bench::Arrows> arrows;
    std::vector<int> dims;
    bench::RandomAcyclic(static_cast<int>(state.range(0)), arrows, dims);
    Quiver q;
    for (int i = 0; i < kMaxVertices; ++i) {
        q.AddVertex();
    }
    for (const bench::Arrows& a : arrows) {
        q.AddArrow(a.tail, a.head);
    }
    DimensionVector target{};
    for (int i = 0; i < kMaxVertices; ++i) {
        target[i] = dims[i];
    }
    Decompose(state, q, target);
}
BENCHMARK(BM_GenericRandom30)->Arg(3)->Arg(30)->Arg(300);

}  // namespace
