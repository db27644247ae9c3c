#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CalculatorCommandLine.h"
#include "document/QuiverFromArrows.h"
#include "engine/Quiver.h"

// Reading input must cost no more than the calculations: a typed arrow list of 8699 arrows on 30
// vertices (49 KB, the most that --arrows can hold but one) read and built into a store.

namespace {

std::string LongArrowList() {
    std::mt19937 random(3);
    std::string text;
    for (int tail = 1; tail < 30; ++tail) {
        for (int k = 0; k < (tail == 1 ? 299 : 300); ++k) {
            const int head =
                tail + 1 + static_cast<int>(random() % static_cast<unsigned>(30 - tail));
            text += (text.empty() ? "" : ",") + std::to_string(tail) + ">" + std::to_string(head);
        }
    }
    return text;
}

}  // namespace

void ReadArrowList8699(benchmark::State& state) {
    const std::string text = LongArrowList();
    for (auto _ : state) {
        ArrowList arrows;
        std::string error;
        Quiver quiver;
        benchmark::DoNotOptimize(ParseArrows(text, 30, arrows, error) &&
                                 BuildQuiver(30, arrows, quiver, error));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

BENCHMARK(ReadArrowList8699)->Unit(benchmark::kMicrosecond);

// The same list as vorlan-calc --arrows takes it, with the options read around it, the document
// built and the Tits form of a unit vector written: one run of the calculator on it, the
// program's own start aside.
void CalculatorArrowList8699(benchmark::State& state) {
    std::string dim = "1";
    for (int i = 1; i < 30; ++i) {
        dim += ",0";
    }
    const std::vector<std::string> args = {"--vertices", "30", "--arrows", LongArrowList(),
                                           "--dim",      dim,  "tits"};
    for (auto _ : state) {
        std::ostringstream out, err;
        benchmark::DoNotOptimize(RunCalculator(args, out, err));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(args[3].size()));
}

BENCHMARK(CalculatorArrowList8699)->Unit(benchmark::kMicrosecond);
