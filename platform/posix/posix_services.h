#pragma once
// The machine's DOS services and printer port on POSIX, as the program's
// start-up (and the tests) make them. Everything else of the program knows
// them only through the interfaces of platform/dos.h and
// platform/printer_port.h.
#include <memory>
#include <string>

#include "platform/dos.h"
#include "platform/printer_port.h"

namespace tvx {

// The DOS services over the real file system, with the directory at
// `workingDirectory` (a Linux path), opened now and held from then on, as
// the current directory of drive C.
std::unique_ptr<Dos> makePosixDos(const std::string& workingDirectory);

// True when the program can open the descriptors it needs at once (raising
// a low soft limit if it must); else `error` says so, starting "too many
// open files".
bool enoughOpenFiles(std::string& error);

// True when the memory the program needs at start can be had; with less,
// it says "out of memory" and ends before anything else.
bool enoughMemoryToStart();

// Opens the port for a --lpt1 TARGET (empty: LPT1.PRN in the current
// directory). On an unusable target returns null and sets `error` to a short
// reason for the command line.
std::unique_ptr<PrinterPort> openPrinterPort(const std::string& target, std::string& error);

}  // namespace tvx
