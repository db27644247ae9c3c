#pragma once

#include <optional>
#include <string>
#include <vector>

// Whole numbers and lists as the user types them on the command line ("1, 2", "1>2,2>3").

// The text without the spaces and tabs around it.
std::string Trim(const std::string& text);

// The parts between the separators, each trimmed; one part (perhaps empty) when there is none.
std::vector<std::string> SplitList(const std::string& text, char separator);

// The digits of a whole decimal number without sign, leading zeros left out ("0" for zero), or
// nothing when the text is not such a number.
std::optional<std::string> Digits(const std::string& text);

// A whole decimal number without sign, or nothing (also when it has more than 18 digits).
std::optional<long long> ParseNumber(const std::string& text);
