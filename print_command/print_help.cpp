// The help of `torvenix print` and of each of its kinds.
#include <map>

#include "print_command/print_command.h"

namespace tvx {
namespace {

// printHelp puts this last in both the general help and that of a kind. It starts straight with
// option rows, so the caller supplies the blank line or heading before it. The exit statuses named
// here are kPrinted, kJobFailed and kUsageError of print_command.h and must change together with
// them.
constexpr char kCommon[] =
    "  --lpt1 TARGET  where the bytes go, as for torvenix itself (FILE, DEVICE,\n"
    "                 FIFO, '|COMMAND' or cups:QUEUE; default LPT1.PRN here)\n"
    "  --dry-run      write the bytes to standard output instead\n"
    "  -h, --help     show this help and exit\n"
    "\n"
    "The bytes are those the screens send for the same choices, from the main\n"
    "menu's printer reset to the end of the job. Exit status: 0 printed, 1 the\n"
    "job failed (the reason follows), 2 a choice the screens would not take.\n";

// The texts by kind name, with the general help under the empty name. usageOf depends on their
// layout: a text starts with "Usage: ", further usage lines are indented by at least five blanks,
// and the description that follows starts at the left margin.
const std::map<std::string, std::string>& helps() {
  static const std::map<std::string, std::string>
      texts =
          {
              {"",
               "Usage: torvenix print KIND [OPTIONS]\n" "Prints one job without the screens, byte for byte as the screens print it.\n" "\n" "  label          an addressee on labels or an envelope (Regular Labels)\n" "  return-labels  return addresses between border strips (Return Address)\n" "  envelope       a framed return address and the addressee (Print Envelopes)\n" "  mailing-list   a label for each entry file (Mailing List)\n" "  directory      the names of a directory's files (Directory Printout)\n" "\n" "'torvenix print KIND --help' shows the options of each.\n"},
              {"label",
               "Usage: torvenix print label [--size 1|1.5] [--line TEXT]... [--font NAME]...\n" "                            [--copies N | --envelope lower-right|top-centre]\n" "Prints the addressee on labels (or on an envelope) as \"A. Regular Labels\".\n" "\n" "  --size 1|1.5   the one-inch label (5 lines, the default) or the one and\n" "                 one-half inch label (8 lines)\n" "  --line TEXT    the next line of the label, up to 30 characters; without\n" "                 --line the lines are read from standard input\n" "  --font NAME    a font of the font menu, up to six: RESET, 10 char/inch,\n" "                 12 char/inch, 15 char/inch, Condensed, LQ, Bold, Italic,\n" "                 Proportional, Double Wide, Double High, Underline; they\n" "                 are sent in the menu's order\n" "  --copies N     labels to print, 1 to 99 (default 1)\n" "  --envelope WHERE  the one-inch lines once on an envelope, in its\n" "                 lower-right part or at the top-centre\n"},
              {"return-labels",
               "Usage: torvenix print return-labels --printer 9pin|24pin [--line TEXT]...\n" "                                    [--border NAME | --extra-border NAME]\n" "                                    [--copies N | --envelope upper-left|top-centre]\n" "Prints the return address twice across a label between border strips, or\n" "once on an envelope, as \"B. Return Address Labels\".\n" "\n" "  --printer 9pin|24pin  the printer family: the answer to the printer\n" "                 question, which sets the line spacing\n" "  --line TEXT    the next of the 3 lines, up to 24 characters; without\n" "                 --line the lines are read from standard input\n" "  --border NAME  a standard border: Single Line, Double Line, Chevron,\n" "                 Box-in-Box (the default), Small Chain, Rope\n" "  --extra-border NAME  a border for 24-pin printers: Sine Wave, Small\n" "                 Chain, Rope\n" "  --copies N     labels to print, 1 to 99 (default 1)\n" "  --envelope WHERE  once on an envelope, in its upper-left corner or at\n" "                 the top-centre\n"},
              {"envelope",
               "Usage: torvenix print envelope --to FILE [--from FILE]\n" "                               [--border NAME | --extra-border NAME] [--printer 9pin|24pin]\n" "Prints one envelope as \"C. Print Envelopes\": the return address framed in\n" "its upper-left corner, the addressee from print column 46.\n" "\n" "  --to FILE      the addressee: up to 5 lines of up to 30 characters, a text\n" "                 file or an entry file (NAME.ML6)\n" "  --from FILE    the return address: up to 3 lines of up to 24 characters\n" "  --border NAME, --extra-border NAME  as for return-labels\n" "  --printer 9pin|24pin  accepted for scripts that pass it to every kind;\n" "                 the envelope's bytes are the same for both families\n"},
              {"mailing-list",
               "Usage: torvenix print mailing-list (--all | NAME...) [--from NAME] [--dir DIRECTORY]\n" "Prints a one-inch label for each entry file (*.ML6) as \"E. Print Mailing List\",\n" "in the list's order (names sorted without regard to case).\n" "\n" "  --all          every entry file, as \"F. Print Mail List\"\n" "  NAME...        only these entries, as \"E. Print Mark List\" (NAME or NAME.ML6)\n" "  --from NAME    start at this entry, to resume a run after a jam there\n" "  --dir DIRECTORY  the directory of the entry files (default: the current one)\n"},
              {"directory",
               "Usage: torvenix print directory PATH\n" "Prints the names of the files in PATH in condensed type, six to a line, as\n" "\"F. Directory Printout\". PATH is what the screen's name field takes (up\n" "to 24 characters), relative to the current directory or from /.\n"},
          };
  // Built on the first call and kept until the program ends, so references and iterators into the
  // map stay good after the return.
  return texts;
}

// The usage lines at the top of a kind's help, without "Usage: ".
std::string usageOf(const std::string& help) {
  // Gathers lines from the top and stops at the first that is not usage. Stopping matters: the
  // wrapped option descriptions further down are indented too and would otherwise be taken for
  // more usage.
  std::string usage;
  size_t start = 0;
  while (start < help.size()) {
    // Counts on a newline after each usage line. Without one `end` would be npos, `end + 1` would
    // wrap to 0 and the text would be read from its start again.
    const size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    // Two blanks replace the seven characters of "Usage: ", which moves the line five columns
    // left. Continuation lines lose five blanks as well, so their options stay lined up under the
    // first line's. A continuation shorter than five characters would make substr throw.
    if (line.rfind("Usage: ", 0) == 0) usage += "  " + line.substr(7) + "\n";
    else if (line.rfind("   ", 0) == 0 && !usage.empty()) usage += line.substr(5) + "\n";
    else break;
    start = end + 1;
  }
  return usage;
}

}  // namespace

// A name that is not in the map is no error here: it gets the same general help as an empty one.
std::string printHelp(const std::string& kindName) {
  const auto help = helps().find(kindName);
  // The empty name needs its own test because the map has an entry for it. Without the test the
  // general help would come out as if it were a kind, lacking the usage lines of the kinds.
  if (!kindName.empty() && help != helps().end()) return help->second + "\n" + kCommon;
  std::string text = helps().at("") + "\n";
  // Named one by one to keep the order of the general help's list, as the map would give them
  // alphabetically, "directory" first. A new kind has to be added here as well as to the map; a
  // name with no entry there makes at() throw.
  for (const char* kind : {"label", "return-labels", "envelope", "mailing-list", "directory"})
    text += usageOf(helps().at(kind));
  return text + "\nOptions of every kind:\n" + kCommon;
}

}  // namespace tvx
