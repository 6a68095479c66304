// torvenix: the program on a Linux terminal. The command line only says how
// the stand-in PC is wired (where its printer port goes); the program itself
// reads no settings. `torvenix print ...` prints one job without the screens
// (print_main.cpp).
#include <getopt.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/print_main.h"
#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "platform/posix/terminal/real_machine.h"
#include "platform/printer_port.h"
#include "shell/program.h"
#include "torvenix/version.h"

namespace {

constexpr const char* kUsage =
    "Usage: torvenix [--lpt1 TARGET] [--help] [--version]\n"
    "       torvenix print KIND [OPTIONS]   (see torvenix print --help)\n"
    "Prints names and addresses on labels and envelopes with an ESC/P dot-matrix\n"
    "printer, from a text-mode window interface on this terminal.\n"
    "\n"
    "  --lpt1 TARGET  where the bytes of the printer port LPT1: go:\n"
    "                   FILE        appended to FILE (default: LPT1.PRN in the\n"
    "                               current directory)\n"
    "                   DEVICE      a printer device such as /dev/usb/lp0\n"
    "                   FIFO        a named pipe; ready while a reader holds it\n"
    "                   '|COMMAND'  each print job on the standard input of\n"
    "                               COMMAND, run by /bin/sh (e.g. '|lp -o raw')\n"
    "                   cups:QUEUE  one raw job per print job on a CUPS queue\n"
    "                               (cups: alone: the default destination)\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

struct Options {
  std::string printerTarget;
  bool help = false;
  bool version = false;
};

// Returns false with `error` set for a command line that cannot be used.
// GNU rules: long options may be shortened while unambiguous, "--" ends them,
// and torvenix takes no operands.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
  enum : int { kHelp = 256, kShowVersion, kLpt1 };
  static const option kOptions[] = {{"lpt1", required_argument, nullptr, kLpt1},
                                    {"help", no_argument, nullptr, kHelp},
                                    {"version", no_argument, nullptr, kShowVersion},
                                    {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages below say it in our own words
  optind = 1;
  int choice;
  while ((choice = getopt_long(argc, argv, "+:hV", kOptions, nullptr)) != -1) {
    switch (choice) {
      case 'h':
      case kHelp: options.help = true; break;
      case 'V':
      case kShowVersion: options.version = true; break;
      case kLpt1:
        options.printerTarget = optarg;
        if (options.printerTarget.empty()) {
          error = "option --lpt1 needs a value";
          return false;
        }
        break;
      case ':': error = "option --lpt1 needs a value"; return false;
      default: {
        const std::string given = optopt != 0 ? std::string{'-', static_cast<char>(optopt)}
                                              : std::string(argv[optind - 1]);
        error = "unknown option '" + given + "'";
        return false;
      }
    }
  }
  if (optind < argc) {
    error = "unexpected argument '" + std::string(argv[optind]) + "'";
    return false;
  }
  return true;
}

// How long the exit waits for the printer and for print commands still
// running, and after a signal (which asks for a quick end).
constexpr std::chrono::milliseconds kExitGrace{2000};
constexpr std::chrono::milliseconds kSignalGrace{200};

std::string counted(uint64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The jobs and bytes handed over, the jobs that failed with the last reason,
// and what was left unfinished.
void reportPrinterOutput(tvx::PrinterPort& port) {
  tvx::PortTotals totals = port.totals();
  if (totals.bytes != 0 || totals.jobs != 0) {
    std::string line = "torvenix: " + counted(totals.jobs, "job") + ", " + counted(totals.bytes, "byte") +
                       " to LPT1 (" + port.description() + ")";
    if (totals.failedJobs != 0) {
      line += "; " + std::to_string(totals.failedJobs) + " failed";
      if (!totals.lastReason.empty()) line += ": " + totals.lastReason;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  for (const std::string& left : totals.leftBehind)
    std::fprintf(stderr, "torvenix: LPT1: %s\n", left.c_str());
}

}  // namespace

// Before any other initialisation, whose allocations (the C++ library's own,
// the program's constant texts) could only abort if they failed: with too
// little memory to start, the program says so and ends.
__attribute__((constructor(101))) void endWhenMemoryIsShort() {
  if (tvx::enoughMemoryToStart()) return;
  for (const char* part : {"torvenix: ", tvx::kOutOfMemory, "\n"})
    if (::write(STDERR_FILENO, part, std::strlen(part)) < 0) break;
  ::_exit(1);
}

int main(int argc, char** argv) {
  // A printer command or pipe reader that goes away gives a failed write.
  std::signal(SIGPIPE, SIG_IGN);
  if (argc > 1 && std::strcmp(argv[1], "print") == 0)
    return runPrintMain(std::vector<std::string>(argv + 2, argv + argc), reportPrinterOutput);
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "torvenix: %s\nTry 'torvenix --help'.\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("torvenix %s\n", tvx::kVersion);
    return 0;
  }

  if (!tvx::enoughOpenFiles(error)) {
    std::fprintf(stderr, "torvenix: %s\n", error.c_str());
    return 2;
  }

  // Entry files are read and written only in the directory the program
  // starts in, held from now on.
  std::unique_ptr<tvx::Dos> dos = tvx::openWorkingDirectoryDos(error);
  if (!dos) {
    std::fprintf(stderr, "torvenix: %s\n", error.c_str());
    return 2;
  }

  std::unique_ptr<tvx::PrinterPort> port = tvx::openPrinterPort(options.printerTarget, error);
  if (!port) {
    std::fprintf(stderr, "torvenix: %s%s\n",
                 options.printerTarget.empty() ? "LPT1: " : "--lpt1: ", error.c_str());
    return 2;
  }

  int status = 0;
  int endSignal = 0;
  try {
    tvx::terminal::RealMachine::checkTerminal();
    tvx::terminal::RealMachine machine(std::move(port), std::move(dos));
    try {
      tvx::runProgram(machine);
    } catch (const tvx::terminal::EndRequested& request) {
      endSignal = request.signal;
    } catch (const std::bad_alloc&) {
      machine.giveTerminalBack();
      std::fprintf(stderr, "torvenix: %s\n", tvx::kOutOfMemory);
      status = 1;
    } catch (const std::exception& failure) {
      machine.giveTerminalBack();
      std::fprintf(stderr, "torvenix: fatal error: %s\n", failure.what());
      status = 1;
    }
    machine.giveTerminalBack();
    machine.printerPort().close(endSignal != 0 ? kSignalGrace : kExitGrace);
    reportPrinterOutput(machine.printerPort());
  } catch (const tvx::terminal::TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "torvenix: %s\n", unavailable.what());
    if (port) port->close(kSignalGrace);
    return 2;
  } catch (const std::bad_alloc&) {  // while the terminal was set up, which gave it back
    std::fprintf(stderr, "torvenix: %s\n", tvx::kOutOfMemory);
    if (port) port->close(kSignalGrace);
    return 1;
  }

  if (endSignal != 0) {
    // End the way the signal asked, so the parent sees it.
    std::fflush(stderr);
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
  }
  return status;
}
