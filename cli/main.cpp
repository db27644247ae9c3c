#include <iostream>

#include "cli/CalculatorCommandLine.h"

int main(int argc, char** argv) {
    return RunCalculator(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
