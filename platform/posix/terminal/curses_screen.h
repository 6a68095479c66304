#pragma once
// The terminal library's screen on the terminal device, in the modes the
// program uses it in: keys raw (Ctrl-C, Ctrl-Z, Ctrl-S are keys like any
// other), no echo, Enter as CR, and no reading of its own (the machine
// reads and decodes the terminal's bytes itself). Freed when destroyed.
#include <string>

#include "platform/posix/terminal/terminal_device.h"

namespace tvx::terminal {

// A string capability of the current terminal description ("" when it
// has none).
std::string stringCapability(const char* name);

class CursesScreen {
 public:
  // Throws TerminalUnavailable when the terminal type is unknown or cannot
  // place the cursor.
  explicit CursesScreen(const TerminalDevice& tty);
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // The terminal as the library found it (until the next refresh).
  static void leave();

 private:
  void* screen_ = nullptr;  // the library's SCREEN
};

}  // namespace tvx::terminal
