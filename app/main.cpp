// torvenix: the program on a Linux terminal. The command line only says how
// the stand-in PC is wired (where its printer port goes); the program itself
// reads no settings.
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/printer_port.h"
#include "platform/terminal/real_machine.h"
#include "shell/program.h"

namespace {

constexpr const char* kVersionLine = "torvenix 3.6/A";
constexpr const char* kUsage =
    "Usage: torvenix [--lpt1 TARGET] [--help] [--version]\n"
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
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

struct Options {
  std::string printerTarget;
  bool help = false;
  bool version = false;
};

// Returns false with `error` set for a command line that cannot be used.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
  constexpr std::string_view kLpt1 = "--lpt1";
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == kLpt1) {
      if (i + 1 >= argc) {
        error = "option --lpt1 needs a TARGET";
        return false;
      }
      options.printerTarget = argv[++i];
      if (options.printerTarget.empty()) {
        error = "option --lpt1 needs a TARGET";
        return false;
      }
    } else if (argument.substr(0, kLpt1.size() + 1) == "--lpt1=") {
      options.printerTarget = std::string(argument.substr(kLpt1.size() + 1));
      if (options.printerTarget.empty()) {
        error = "option --lpt1 needs a TARGET";
        return false;
      }
    } else if (!argument.empty() && argument[0] == '-') {
      error = "unknown option '" + std::string(argument) + "' (try --help)";
      return false;
    } else {
      error = "unexpected argument '" + std::string(argument) + "' (try --help)";
      return false;
    }
  }
  return true;
}

std::string workingDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer)) return buffer;
  return "/";  // the directory was removed under us: start at the root
}

void reportPrinterOutput(tvx::PrinterPort& port) {
  uint64_t sent = port.bytesSent();
  if (sent == 0) return;
  std::fprintf(stderr, "torvenix: %llu byte%s sent to LPT1 (%s)\n",
               static_cast<unsigned long long>(sent), sent == 1 ? "" : "s",
               port.description().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // A printer command or pipe reader that goes away gives a failed write.
  std::signal(SIGPIPE, SIG_IGN);
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "torvenix: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", kVersionLine);
    return 0;
  }

  std::unique_ptr<tvx::PrinterPort> port = tvx::openPrinterPort(options.printerTarget, error);
  if (!port) {
    std::fprintf(stderr, "torvenix: %s%s\n", options.printerTarget.empty() ? "LPT1: " : "--lpt1: ",
                 error.c_str());
    return 2;
  }

  int status = 0;
  int endSignal = 0;
  try {
    tvx::terminal::RealMachine::checkTerminal();
    tvx::terminal::RealMachine machine(std::move(port), tvx::makePosixDos(workingDirectory()));
    try {
      tvx::runProgram(machine);
    } catch (const tvx::terminal::EndRequested& request) {
      endSignal = request.signal;
    } catch (const std::exception& failure) {
      machine.giveTerminalBack();
      std::fprintf(stderr, "torvenix: fatal error: %s\n", failure.what());
      status = 1;
    }
    machine.giveTerminalBack();
    machine.printerPort().close();
    reportPrinterOutput(machine.printerPort());
  } catch (const tvx::terminal::TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "torvenix: %s\n", unavailable.what());
    if (port) port->close();
    return 2;
  }

  if (endSignal != 0) {
    // End the way the signal asked, so the parent sees it.
    std::fflush(stderr);
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
  }
  return status;
}
