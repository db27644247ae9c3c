#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A command line of the calculator as given: the value of every option given (a flag's value is
// empty) and, in order, the other arguments, which name the commands. The values are checked
// where they are used. They are views: of the arguments themselves where a value is a whole
// argument (a long arrow list is never copied), else of `kept`; so the arguments must outlive
// them, and the options are not copied.
struct CalculatorOptions {
    CalculatorOptions() = default;
    CalculatorOptions(const CalculatorOptions&) = delete;
    CalculatorOptions& operator=(const CalculatorOptions&) = delete;

    std::optional<std::string_view> vertices, arrows, dim, quiver, save, picture, crop, width, full,
        json, batch;
    std::vector<std::string_view> commands;
    std::deque<std::string> kept;  // values that are part of an argument ("--dim=1,2")
};

enum class OptionsOutcome { Run, Help, Version, BadInput };

// Reads the arguments (without the program name). Each option may be given once, with one value
// (as "--dim 1,2" or "--dim=1,2"); an unknown option, a repeated one or a missing value is bad
// input, and `error` gets the line that says so.
OptionsOutcome ParseOptions(std::span<const std::string_view> args, CalculatorOptions& options,
                            std::string& error);

// The text --help shows.
std::string HelpText();
// The line --version shows.
std::string VersionText();
