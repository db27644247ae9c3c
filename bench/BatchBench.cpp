#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "cli/BatchRun.h"

// vorlan-calc --batch on typical questions: small quivers (Kronecker, Dynkin, extended Dynkin,
// a few wild ones) with small dimension vectors, each line parsed, computed and written as JSON.
// The goal is at least 100 000 lines a second on one core for the typical work of tables and
// searches: the generic decomposition on every shape, and the README's line (generic and right
// on 1 => 2 -> 3). Lines that also ask for perpendicular categories and locally semi-simple
// decompositions on the larger shapes cost the engine more; that mix is measured too.

namespace {

struct Shape {
    int vertices;
    const char* arrows;
};

const Shape kShapes[] = {
    {2, "[[1,2],[1,2]]"},                          // Kronecker
    {2, "[[1,2],[1,2],[1,2]]"},                    // 3-Kronecker
    {3, "[[1,2],[1,2],[2,3]]"},                    // the README's line
    {4, "[[1,2],[2,3],[3,4]]"},                    // A4
    {4, "[[1,4],[2,4],[3,4]]"},                    // D4
    {5, "[[1,5],[2,5],[3,5],[4,5]]"},              // extended D4
    {3, "[[1,2],[2,3],[1,3]]"},                    // extended A2
    {6, "[[1,6],[2,6],[3,6],[4,6],[5,6]]"},        // a wild star
    {4, "[[1,2],[1,2],[2,3],[3,4],[1,4],[2,4]]"},  // wild
};

const char* const kEveryCommand[] = {R"(["generic"])", R"(["generic","right"])",
                                     R"(["tits","ss"])"};

// `count` lines on the shapes from `first` to `last`, with the commands chosen among `commands`.
template <std::size_t kChoices>
std::string Lines(int count, std::size_t first, std::size_t last,
                  const char* const (&commands)[kChoices]) {
    std::mt19937 random(15);
    std::string lines;
    for (int k = 0; k < count; ++k) {
        const Shape& shape = kShapes[first + random() % (last - first + 1)];
        std::string dim;
        for (int i = 0; i < shape.vertices; ++i) {
            dim += (i ? "," : "") + std::to_string(random() % 8);
        }
        lines += R"({"vertices":)" + std::to_string(shape.vertices) + R"(,"arrows":)" +
                 shape.arrows + R"(,"dim":[)" + dim + R"(],"commands":)" +
                 commands[random() % kChoices] + "}\n";
    }
    return lines;
}

constexpr int kLines = 1000;
const char* const kGeneric[] = {R"(["generic"])"};
const char* const kGenericAndRight[] = {R"(["generic","right"])"};

void RunLines(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        std::istringstream in(input);
        std::ostringstream out;
        benchmark::DoNotOptimize(RunBatch(in, out));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

}  // namespace

void BatchGenericOnEveryShape(benchmark::State& state) {
    RunLines(state, Lines(kLines, 0, std::size(kShapes) - 1, kGeneric));
}

void BatchReadmeLine(benchmark::State& state) {
    RunLines(state, Lines(kLines, 2, 2, kGenericAndRight));
}

void BatchEveryCommandOnEveryShape(benchmark::State& state) {
    RunLines(state, Lines(kLines, 0, std::size(kShapes) - 1, kEveryCommand));
}

BENCHMARK(BatchGenericOnEveryShape)->Unit(benchmark::kMillisecond);
BENCHMARK(BatchReadmeLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BatchEveryCommandOnEveryShape)->Unit(benchmark::kMillisecond);
