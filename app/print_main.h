#pragma once
// `torvenix print KIND [OPTIONS]`: the program's side of the command, which
// opens the port and the DOS services the job runs on, with no terminal.
#include <string>
#include <vector>

#include "platform/printer_port.h"

namespace tvx {

// What the program and the command say when memory runs out.
inline constexpr const char* kOutOfMemory = "out of memory: the memory limit was reached (see ulimit -v)";

// Runs the command on the arguments after "print"; `reportOutput` gives the
// exit line of the port, as the program gives it at its end. Returns the
// exit status.
int runPrintMain(const std::vector<std::string>& arguments, void (*reportOutput)(PrinterPort& port));

}  // namespace tvx
