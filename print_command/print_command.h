#pragma once
// `torvenix print KIND [OPTIONS]`: one job of one feature without the
// screens. The options are read and checked as the screens check what is
// typed into them; the job is then made by the feature's own job builder
// (label_job.h, return_address_job.h, envelope_job.h, entry_labels_job.h,
// directory_job.h) on a machine with no one at the keyboard.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "print_command/print_request.h"

namespace tvx {

// Exit statuses of `torvenix print`.
inline constexpr int kPrinted = 0;
inline constexpr int kJobFailed = 1;
inline constexpr int kUsageError = 2;

struct ParsedPrintCommand {
  enum class Outcome { kRun, kHelp, kError } outcome = Outcome::kError;
  PrintRequest request;
  std::string text;  // the help, or the message of an error
  std::string kindName;  // the kind as named, for "Try 'torvenix print KIND --help'."
};

// Standard input as the command reads it: at most `most` bytes of it, or
// nothing when it is a terminal, which is never read (no one is meant to
// type the lines there).
using StandardInput = std::function<std::optional<std::string>(size_t most)>;

// `text` as standard input, and a terminal there.
StandardInput textInput(std::string text);
StandardInput terminalInput();

// Reads the arguments after "print" (the kind first). Label lines come from
// `standardInput` when no --line is given.
ParsedPrintCommand parsePrintCommand(const std::vector<std::string>& arguments,
                                     const StandardInput& standardInput);

// The help of `torvenix print` (no kind) or of one kind.
std::string printHelp(const std::string& kindName);

// Runs the request on `machine`, whose port and DOS services the caller
// opened (the DOS services over --dir for a mailing list). Returns one of
// the statuses above; `message` says why when it is not kPrinted.
int runPrintRequest(Machine& machine, const PrintRequest& request, std::string& message);

}  // namespace tvx
