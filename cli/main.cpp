#include <iostream>

#include "cli/CalculatorCommandLine.h"
#include "document/FreedMemory.h"

int main(int argc, char** argv) {
    KeepFreedMemory();
    // Batch runs write many short lines: no syncing with C's streams on every one.
    std::ios::sync_with_stdio(false);
    return RunCalculator(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                         std::cerr);
}
