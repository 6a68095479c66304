#pragma once
// The terminal modes the program switches on while the screen is its own:
// mouse reports (where the terminal has a mouse) and bracketed paste. One
// table of them serves switching on at the start and after a stop,
// switching off on the way out and before a stop, and the bytes of the
// emergency restore. Switched off when destroyed.
#include <string>

namespace tvx::terminal {

class TerminalModes {
 public:
  // Asks the terminal library for the mouse; writes nothing yet.
  explicit TerminalModes(int ttyFd);
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // The terminal reports a mouse.
  bool mouse() const { return mouse_; }

  void switchOn();
  void switchOff();
  // What switchOff writes, for the emergency restore.
  std::string offBytes() const;

 private:
  int ttyFd_;
  bool mouse_ = false;
  bool mouseAsked_ = false;  // the library has the mouse mask
  bool on_ = false;
};

}  // namespace tvx::terminal
