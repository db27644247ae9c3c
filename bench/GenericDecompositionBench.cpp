#include <benchmark/benchmark.h>

#include <random>

#include "engine/Decomposition.h"
#include "engine/Quiver.h"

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

// 30 vertices, arrows only from lower to higher numbers (so no cycles), a fixed random pattern
// with up to `state.range(0)` arrows out of each vertex, and seven-digit entries.
void BM_GenericRandom30(benchmark::State& state) {
    std::mt19937 random(12345);
    Quiver q;
    for (int i = 0; i < kMaxVertices; ++i) {
        q.AddVertex();
    }
    for (int tail = 0; tail + 1 < kMaxVertices; ++tail) {
        std::uniform_int_distribution<int> head(tail + 1, kMaxVertices - 1);
        std::uniform_int_distribution<int> count(0, static_cast<int>(state.range(0)));
        for (int k = count(random); k > 0; --k) {
            q.AddArrow(tail, head(random));
        }
    }
    DimensionVector target{};
    std::uniform_int_distribution<int> entry(1000000, 9999999);
    for (int i = 0; i < kMaxVertices; ++i) {
        target[i] = entry(random);
    }
    Decompose(state, q, target);
}
BENCHMARK(BM_GenericRandom30)->Arg(3)->Arg(30)->Arg(300);

}  // namespace
