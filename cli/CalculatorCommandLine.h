#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The command-line calculator: builds one document from the arguments (without the program
// name), runs the commands in order and writes every result line the document appends to `out`.
// Bad input gets one line on `err`, and then nothing is written or saved: also a command the
// result log has no more room for, whichever command of the run it is. Returns the exit status: 0;
// 1 when the file to save or the results cannot be written (also said on `err`); 2 for bad input.
// With --json each calculation is one JSON line instead (CalculationJson); with --batch the
// questions come as JSON lines from `in` (RunBatch).
int RunCalculator(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);
// The same on views of the arguments (a program's own, which are never copied).
int RunCalculator(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                  std::ostream& err);

// The same without standard input (--batch then reads nothing).
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
