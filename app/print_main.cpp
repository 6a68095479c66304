/*
 * Runs one print job without a screen: the arguments become a request, the request decides which
 * file services and which port are opened, and a HeadlessMachine takes both over and runs the job.
 * The port is closed before its totals are read, because they can turn a job that seemed printed
 * into a failed one. Problems reported before the machine exists give kUsageError; exceptions
 * caught while the job runs give kJobFailed.
 */
#include "app/print_main.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "print_command/headless_machine.h"
#include "print_command/print_command.h"
#include "print_command/standard_output_port.h"

namespace tvx {
namespace {

// How long the end waits for the printer and for print commands still
// running, as the program's own exit does.
constexpr std::chrono::milliseconds kExitGrace{2000};

void usageError(const ParsedPrintCommand& parsed) {
  const std::string help = parsed.kindName.empty() ? "torvenix print --help"
                                                   : "torvenix print " + parsed.kindName + " --help";
  std::fprintf(stderr, "torvenix: %s\nTry '%s'.\n", parsed.text.c_str(), help.c_str());
}

// At most `most` bytes of standard input, up to its end; nothing when it
// cannot be read (closed, a directory, a failing device), which holds no
// lines any more than a terminal does.
std::optional<std::string> readStandardInput(size_t most) {
  // Allocated at full size so that read can write straight into it; the unused end is cut off
  // below.
  std::string text(most, '\0');
  size_t got = 0;
  // A pipe may deliver its data in pieces, so a short read is not yet the end; only a read of 0
  // bytes is.
  while (got < most) {
    const ssize_t n = ::read(STDIN_FILENO, text.data() + got, most - got);
    if (n < 0 && errno == EINTR) continue;
    // Bytes from earlier rounds are dropped too: the caller gets the whole input or nothing, never
    // a part cut off by an error.
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}

std::unique_ptr<Dos> openDos(const PrintRequest& request, std::string& error) {
  if (request.directory.empty()) return openWorkingDirectoryDos(error);
  // With the error code, a path that is missing or cannot be examined gives false instead of an
  // exception, and so the same message.
  std::error_code failure;
  if (!std::filesystem::is_directory(request.directory, failure)) {
    error = "--dir: " + request.directory + ": not a directory";
    return nullptr;
  }
  return makePosixDos(request.directory);
}

std::unique_ptr<PrinterPort> openPort(const PrintRequest& request, std::string& error) {
  // A dry run returns before the printer target is looked at, so a target that cannot be opened
  // does not stop it.
  if (request.dryRun) return makeStandardOutputPort(stdout);
  std::unique_ptr<PrinterPort> port = openPrinterPort(request.printerTarget, error);
  if (!port) error = (request.printerTarget.empty() ? "LPT1: " : "--lpt1: ") + error;
  return port;
}

}  // namespace

int runPrintMain(const std::vector<std::string>& arguments, void (*reportOutput)(PrinterPort& port)) {
  // The reader is passed as a function, not called here; on a terminal terminalInput() takes its
  // place.
  const ParsedPrintCommand parsed = parsePrintCommand(arguments, ::isatty(STDIN_FILENO)
                                                                     ? terminalInput()
                                                                     : StandardInput(readStandardInput));
  if (parsed.outcome == ParsedPrintCommand::Outcome::kHelp) {
    std::fputs(parsed.text.c_str(), stdout);
    return kPrinted;
  }
  if (parsed.outcome == ParsedPrintCommand::Outcome::kError) {
    usageError(parsed);
    return kUsageError;
  }
  const PrintRequest& request = parsed.request;
  const std::string command = "print " + parsed.kindName;
  std::string error;
  std::unique_ptr<Dos> dos = openDos(request, error);
  if (!dos) {
    std::fprintf(stderr, "torvenix: %s: %s\n", command.c_str(), error.c_str());
    return kUsageError;
  }
  std::unique_ptr<PrinterPort> port = openPort(request, error);
  if (!port) {
    std::fprintf(stderr, "torvenix: %s\n", error.c_str());
    return kUsageError;
  }

  // Both pointers are empty after this line; the port is reached through the machine from here on.
  HeadlessMachine machine(std::move(port), std::move(dos));
  std::string message;
  // Starts as failed, so the handlers below need to set only the message.
  int status = kJobFailed;
  try {
    status = runPrintRequest(machine, request, message);
  } catch (const std::bad_alloc&) {
    message = kOutOfMemory;
  } catch (const std::exception& failure) {
    message = std::string("fatal error: ") + failure.what();
  }
  machine.printerPort().close(kExitGrace);
  // A dry run prints through stdout; flushing it here puts its output ahead of the messages on
  // stderr.
  std::fflush(stdout);
  // A spooler or command may fail the job after it was handed over.
  const PortTotals totals = machine.printerPort().totals();
  // Only a success is overruled; a job that had already failed keeps its own message.
  if (status == kPrinted && totals.failedJobs != 0) {
    status = kJobFailed;
    message = "the job failed" + (totals.lastReason.empty() ? "" : ": " + totals.lastReason);
  }
  if (status != kPrinted) std::fprintf(stderr, "torvenix: %s: %s\n", command.c_str(), message.c_str());
  reportOutput(machine.printerPort());
  return status;
}

}  // namespace tvx
