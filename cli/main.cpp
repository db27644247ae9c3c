#include <iostream>

#include "cli/CalculatorCommandLine.h"

int main(int argc, char** argv) {
    // Batch runs write many short lines: no syncing with C's streams on every one.
    std::ios::sync_with_stdio(false);
    return RunCalculator(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                         std::cerr);
}
