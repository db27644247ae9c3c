#include <benchmark/benchmark.h>

#include "document/FreedMemory.h"

// The benchmarks' own main: the heap kept as the window and the calculator keep it.
int main(int argc, char** argv) {
    KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
