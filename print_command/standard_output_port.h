#pragma once
// The printer port of `torvenix print --dry-run`: every byte goes to the
// program's standard output, unchanged and in order, and the printer is
// always ready.
#include <cstdio>
#include <memory>

#include "platform/printer_port.h"

namespace tvx {

std::unique_ptr<PrinterPort> makeStandardOutputPort(std::FILE* output = stdout);

}  // namespace tvx
