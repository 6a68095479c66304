#pragma once
// Command-line options as a table: each row names an option and says what
// its value does to the request. GNU rules: "--name value" or
// "--name=value", a long name may be shortened while it stays unambiguous,
// "-x value" for the rows with a short name, and "--" ends the options;
// anything else is an operand.
#include <functional>
#include <string>
#include <vector>

#include "print_command/print_request.h"

namespace tvx {

struct OptionRow {
  const char* name;  // the long name, without "--"
  char shortName;    // 0 for none
  bool takesValue;
  // Applies the option; returns a message when the value cannot be used.
  std::function<std::string(PrintRequest& request, const std::string& value)> apply;
};

struct ParsedArguments {
  std::vector<std::string> operands;
  bool help = false;
  std::string error;  // empty when every option was understood and applied
};

// Reads `arguments` (after the kind) against `rows`; "--help" and "-h" are
// understood everywhere.
ParsedArguments parseArguments(const std::vector<std::string>& arguments, const std::vector<OptionRow>& rows,
                               PrintRequest& request);

}  // namespace tvx
