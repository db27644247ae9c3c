#include <benchmark/benchmark.h>

#include <vector>

#include "document/CvorlanDoc.h"

// The perpendicular category and locally semi-simple commands as the window runs them, on a
// typical 30-vertex quiver and on the slowest inputs found within the limits (30 vertices, 300
// arrows out of a vertex, seven-digit entries). Each must stay well under 100 ms.

namespace {

struct Arrow {
    int tail, head, count;
};

void Build(CvorlanDoc& doc, const std::vector<Arrow>& arrows, const std::vector<int>& dims) {
    for (int i = 0; i < kMaxVertices; ++i) {
        doc.m_quiver->AddVertex();
    }
    for (const Arrow& a : arrows) {
        for (int k = 0; k < a.count; ++k) {
            doc.m_quiver->AddArrow(a.tail, a.head);
        }
    }
    for (int i = 0; i < kMaxVertices; ++i) {
        doc.SetDimension(i, dims[i]);
    }
}

// 0 -> 1 -> ... -> 29, small entries: fifteen summands, stage 2 on many real vectors.
void PathQuiver(CvorlanDoc& doc) {
    std::vector<Arrow> arrows;
    for (int i = 0; i + 1 < kMaxVertices; ++i) {
        arrows.push_back({i, i + 1, 1});
    }
    Build(doc, arrows, {1, 1, 2, 1, 0, 2, 0, 1, 2, 1, 1, 2, 0, 2, 1,
                        0, 1, 0, 0, 0, 1, 2, 0, 1, 2, 2, 1, 0, 2, 0});
}

// 29 sources with 300 arrows each into vertex 29, seven-digit entries at the sources: 29
// summands, and derived quivers with close to 300 arrows out of every vertex.
void FullRowsIntoOneSink(CvorlanDoc& doc) {
    std::vector<Arrow> arrows;
    std::vector<int> dims;
    for (int i = 0; i + 1 < kMaxVertices; ++i) {
        arrows.push_back({i, kMaxVertices - 1, kMaxArrowsPerVertex});
        dims.push_back(1000003 + 271 * i * i);
    }
    dims.push_back(0);
    Build(doc, arrows, dims);
}

// Five sources with 12 arrows to each of 25 sinks (300 arrows each); one summand whose injective
// objects need generic decompositions of entries in the millions.
void FullRowsToAllSinks(CvorlanDoc& doc) {
    std::vector<Arrow> arrows;
    for (int s = 0; s < 5; ++s) {
        for (int t = 5; t < kMaxVertices; ++t) {
            arrows.push_back({s, t, 12});
        }
    }
    std::vector<int> dims(kMaxVertices, 12);
    dims[0] = 1;
    for (int s = 1; s < 5; ++s) {
        dims[s] = 0;
    }
    Build(doc, arrows, dims);
}

template <void (*Setup)(CvorlanDoc&)>
void Right(benchmark::State& state) {
    CvorlanDoc doc;
    Setup(doc);
    for (auto _ : state) {
        doc.PerpendicularCommand(true);
    }
}

template <void (*Setup)(CvorlanDoc&)>
void Left(benchmark::State& state) {
    CvorlanDoc doc;
    Setup(doc);
    for (auto _ : state) {
        doc.PerpendicularCommand(false);
    }
}

template <void (*Setup)(CvorlanDoc&)>
void GenericSS(benchmark::State& state) {
    CvorlanDoc doc;
    Setup(doc);
    for (auto _ : state) {
        doc.GenericSSCommand();
    }
}

BENCHMARK(Right<PathQuiver>)->Unit(benchmark::kMillisecond);
BENCHMARK(Left<PathQuiver>)->Unit(benchmark::kMillisecond);
BENCHMARK(GenericSS<PathQuiver>)->Unit(benchmark::kMillisecond);
BENCHMARK(Right<FullRowsIntoOneSink>)->Unit(benchmark::kMillisecond);
BENCHMARK(Left<FullRowsIntoOneSink>)->Unit(benchmark::kMillisecond);
BENCHMARK(GenericSS<FullRowsIntoOneSink>)->Unit(benchmark::kMillisecond);
BENCHMARK(Right<FullRowsToAllSinks>)->Unit(benchmark::kMillisecond);
BENCHMARK(Left<FullRowsToAllSinks>)->Unit(benchmark::kMillisecond);
BENCHMARK(GenericSS<FullRowsToAllSinks>)->Unit(benchmark::kMillisecond);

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

}  // namespace
