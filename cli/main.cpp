#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "cli/CalculatorCommandLine.h"
#include "document/FreedMemory.h"

int main(int argc, char** argv) {
    KeepFreedMemory();
    // Batch runs write many short lines: no syncing with C's streams on every one.
    std::ios::sync_with_stdio(false);
    // Nor a flush of the answers before every read: the batch run flushes when no more input is
    // waiting.
    std::cin.tie(nullptr);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return RunCalculator(std::span<const std::string_view>(args), std::cin, std::cout, std::cerr);
}
