// The calculator for Node: cli/main.cpp's start, with the standard streams read and written in
// blocks (web/FileDescriptorBuffer.h says why).
#include <iostream>

#include <unistd.h>

#include "cli/CalculatorCommandLine.h"
#include "web/FileDescriptorBuffer.h"

int main(int argc, char** argv) {
    // Never freed: the streams flush into them until the very end of the process.
    std::cin.rdbuf(new FileDescriptorInput(STDIN_FILENO));
    std::cout.rdbuf(new FileDescriptorOutput(STDOUT_FILENO));
    // No flush of the answers before every read: the batch run flushes when no more input is
    // waiting.
    std::cin.tie(nullptr);
    return RunCalculator(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                         std::cerr);
}
