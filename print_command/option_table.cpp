/*
 * Walks the arguments once from left to right, applying each option to the request as it is met
 * and collecting the rest as operands. parseArguments steers the walk; Reader handles one option,
 * finds its row with findLong or findShort, and may consume one more argument through the shared
 * `next`. A non-empty parsed.error ends the walk, and options applied before it stay in the
 * request.
 */
#include "print_command/option_table.h"

namespace tvx {
namespace {

constexpr char kHelp[] = "help";

// The row a long name (maybe shortened) stands for; null with `error` set.
const OptionRow* findLong(const std::string& name, const std::vector<OptionRow>& rows, std::string& error) {
  const OptionRow* found = nullptr;
  int matches = 0;
  for (const OptionRow& row : rows) {
    const std::string full = row.name;
    // An exact name wins at once, even if longer names begin with it. Otherwise exactly one row
    // must match: with "line" and "lpt1" in the table, "--li" finds "line" but "--l" is ambiguous.
    if (full == name) return &row;
    if (full.compare(0, name.size(), name) == 0) {
      found = &row;
      ++matches;
    }
  }
  if (matches == 1) return found;
  error = matches == 0 ? "unknown option '--" + name + "'" : "option '--" + name + "' is ambiguous";
  return nullptr;
}

const OptionRow* findShort(char name, const std::vector<OptionRow>& rows, std::string& error) {
  for (const OptionRow& row : rows)
    if (row.shortName != 0 && row.shortName == name) return &row;
  error = std::string("unknown option '-") + name + "'";
  return nullptr;
}

struct Reader {
  const std::vector<std::string>& arguments;
  const std::vector<OptionRow>& rows;
  PrintRequest& request;
  ParsedArguments parsed;
  size_t next = 0;

  // One option: its row, its value (attached or the next argument), applied.
  void option(const std::string& argument) {
    const bool isLong = argument.compare(0, 2, "--") == 0;
    std::string name = argument.substr(isLong ? 2 : 1);
    std::string value;
    bool attached = false;
    if (isLong) {
      if (const size_t equals = name.find('='); equals != std::string::npos) {
        value = name.substr(equals + 1);
        name.resize(equals);
        attached = true;
      }
    } else if (name.size() > 1) {
      // Short options do not bundle: "-n5" is n with the value "5", and "-n=5" gives it "=5".
      value = name.substr(1);
      name.resize(1);
      attached = true;
    }
    const OptionRow* row = isLong ? findLong(name, rows, parsed.error)
                                  : findShort(name[0], rows, parsed.error);
    if (row == nullptr) return;
    const std::string shown = isLong ? std::string("--") + row->name : "-" + name;
    if (!row->takesValue) {
      if (attached) parsed.error = "option " + shown + " takes no value";
      else parsed.error = row->apply(request, "");
      return;
    }
    if (!attached) {
      if (next >= arguments.size()) {
        parsed.error = "option " + shown + " needs a value";
        return;
      }
      // Taken whatever it looks like: in "--line --" the "--" is the value and does not end the
      // options.
      value = arguments[next++];
    }
    const std::string error = row->apply(request, value);
    if (!error.empty()) parsed.error = shown + ": " + error;
  }
};

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& arguments, const std::vector<OptionRow>& rows,
                               PrintRequest& request) {
  // A copy, to take the help row. Rows are found as pointers into it, so it must not grow once
  // reading starts.
  std::vector<OptionRow> all = rows;
  bool help = false;
  all.push_back({kHelp, 'h', false, [&help](PrintRequest&, const std::string&) {
                   help = true;
                   return std::string();
                 }});
  Reader reader{arguments, all, request, {}, 0};
  bool optionsEnded = false;
  while (reader.next < arguments.size() && reader.parsed.error.empty()) {
    // Stepped past before option() runs, so `next` is already at a possible value.
    const std::string& argument = arguments[reader.next++];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      reader.option(argument);
    } else {
      reader.parsed.operands.push_back(argument);
    }
  }
  reader.parsed.help = help;
  return reader.parsed;
}

}  // namespace tvx
