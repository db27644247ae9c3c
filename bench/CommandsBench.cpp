#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchQuivers.h"
#include "document/CvorlanDoc.h"

// Every calculation command as the window runs it (engine, result text and log), on every
// quiver of BenchQuivers.h. Each must answer within 10 ms in a Release build.

namespace {

struct Command {
    const char* name;
    void (*run)(CvorlanDoc&);
};

const Command kCommands[] = {
    {"Tits", [](CvorlanDoc& doc) { doc.TitsFormCommand(); }},
    {"Generic", [](CvorlanDoc& doc) { doc.GenericDecompositionCommand(); }},
    {"Right", [](CvorlanDoc& doc) { doc.PerpendicularCommand(true); }},
    {"Left", [](CvorlanDoc& doc) { doc.PerpendicularCommand(false); }},
    {"GenericSS", [](CvorlanDoc& doc) { doc.GenericSSCommand(); }},
};

void RunCommand(benchmark::State& state, const Command& command, const bench::NamedQuiver& quiver) {
    CvorlanDoc doc;
    quiver.build(doc);
    for (auto _ : state) {
        command.run(doc);
    }
}

const bool kRegistered = [] {
    for (const Command& command : kCommands) {
        for (const bench::NamedQuiver& quiver : bench::AllQuivers()) {
            const std::string name = std::string(command.name) + "/" + quiver.name;
            benchmark::RegisterBenchmark(name.c_str(), RunCommand, command, quiver)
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

}  // namespace
