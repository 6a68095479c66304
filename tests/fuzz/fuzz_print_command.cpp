// Fuzz target for `torvenix print`: any kind, options and values (drawn from
// the command's own words and from raw bytes) and any standard input, over a
// directory with a few entry files. Checks that every command line is either
// refused with a message or run to a status, never waits for a key, and that
// a printed job starts with the main menu's reset.
#include <filesystem>

#include "platform/posix/posix_services.h"
#include "print_command/print_command.h"
#include "printer/escp.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/temp_directory.h"

using namespace tvx;
using namespace tvx::fuzzing;

namespace {

const char* const kWords[] = {"label",       "return-labels",
                              "envelope",    "mailing-list",
                              "directory",   "--line",
                              "--size",      "1",
                              "1.5",         "--font",
                              "Bold",        "RESET",
                              "LQ",          "Underline",
                              "Double Wide", "--copies",
                              "2",           "99",
                              "0",           "--envelope",
                              "lower-right", "top-centre",
                              "upper-left",  "--printer",
                              "9pin",        "24pin",
                              "--border",    "Chevron",
                              "Custom",      "--extra-border",
                              "Sine Wave",   "Rope",
                              "--to",        "--from",
                              "ADAMS",       "ADAMS.ML6",
                              "baker",       "--all",
                              "--dir",       "SUB",
                              ".",           "--dry-run",
                              "--lpt1",      "--help",
                              "-h",          "--",
                              "--li",        "--c",
                              "=",           "TO.TXT",
                              "SUB/A.ML6"};

struct Directory {
  testing::TempDirectory dir;
  Directory() {
    dir.write("ADAMS.ML6", "Al Adams\r\n1 Ash Way\r\n\r\nAyr\r\nKA7\r\n");
    dir.write("baker.ml6", "Bo Baker\r\n2 Bank St\r\n");
    dir.write("TO.TXT", "Mrs J. Fenwick\nThe Lodge\n");
    dir.makeDirectory("SUB");
    dir.write("SUB/A.ML6", "x\r\n");
  }
};

std::string argument(FuzzInput& in, const std::string& directory) {
  std::string word = in.flag() ? kWords[in.number(0, std::size(kWords) - 1)] : in.text(40);
  // Files are named inside the test's directory, never elsewhere.
  if (word.find(".TXT") != std::string::npos || word.find("SUB/") == 0) word = directory + "/" + word;
  return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Directory directory;
  FuzzInput in(data, size);
  std::vector<std::string> arguments;
  const int count = in.number(0, 12);
  for (int i = 0; i < count; ++i) arguments.push_back(argument(in, directory.dir.path()));
  std::string text = in.text(300);
  const StandardInput input = in.flag() ? terminalInput() : textInput(std::move(text));

  const ParsedPrintCommand parsed = parsePrintCommand(arguments, input);
  if (parsed.outcome == ParsedPrintCommand::Outcome::kError && parsed.text.empty()) std::abort();
  if (parsed.outcome != ParsedPrintCommand::Outcome::kRun) return 0;
  // Only the test's own directory is read.
  const std::string& named = parsed.request.directoryName;
  if (named.find("..") != std::string::npos || named.find(':') != std::string::npos ||
      (!named.empty() && (named[0] == '/' || named[0] == '\\')))
    return 0;
  const std::string& listed = parsed.request.directory;
  if (listed.find("..") != std::string::npos || (!listed.empty() && listed[0] == '/')) return 0;
  const std::string path = listed.empty() ? directory.dir.path() : directory.dir / listed;
  std::error_code failure;
  if (!std::filesystem::is_directory(path, failure)) return 0;

  testing::TestMachine machine;  // its keyboard has nothing: a wait would throw
  machine.setDos(makePosixDos(path));
  std::string message;
  const int status = runPrintRequest(machine, parsed.request, message);
  if (status != kPrinted && status != kJobFailed && status != kUsageError) std::abort();
  if (status != kPrinted && message.empty()) std::abort();
  const std::string& sent = machine.printer().bytes();
  if (status == kPrinted && sent.compare(0, escp::kPrinterReset.size(), escp::kPrinterReset) != 0)
    std::abort();
  if (status == kUsageError && !sent.empty()) std::abort();
  return 0;
}
