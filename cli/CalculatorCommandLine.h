#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command-line calculator: builds one document from the arguments (without the program
// name), runs the commands in order and writes every result line the document appends to `out`.
// Bad input gets one line on `err`. Returns the exit status: 0; 1 when the file to save or the
// results cannot be written (also said on `err`); 2 for bad input.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
