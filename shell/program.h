#pragma once
// The main procedure of TORVENIX: start-up, title screen, main screen, the
// main menu loop and exit. Runs on any stand-in machine.
#include "platform/machine.h"

namespace tvx {

// Runs the program until "X. Exit Program" is chosen. Returns normally; the
// caller gives the terminal back.
void runProgram(Machine& machine);

}  // namespace tvx
