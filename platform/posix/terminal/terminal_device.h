#pragma once
// The controlling terminal, owned while the program shows itself on it:
// /dev/tty (so standard input and output stay free for redirection), the
// mode the program found it in, and the two streams the terminal library
// writes and reads through. Closed when destroyed.
#include <cstdio>
#include <string>

#include <termios.h>

namespace tvx::terminal {

// Opens /dev/tty and checks that it is a terminal; throws
// TerminalUnavailable. The caller closes the descriptor.
int openTerminal();

// The terminal type from TERM ("" when unset).
std::string terminalName();

// Throws TerminalUnavailable for the terminal type: "TERM is not set" when
// there is none, else the type and `why`.
[[noreturn]] void unusableType(const std::string& why);

// Throws for a terminal type the terminal library could not set up. The
// library answers "no such type" also when it lacked the memory to read the
// type's description; the two are told apart by asking for memory:
// std::bad_alloc when there is too little, else TerminalUnavailable.
[[noreturn]] void typeNotSetUp();

class TerminalDevice {
 public:
  // Throws TerminalUnavailable.
  TerminalDevice();
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  int fd() const { return fd_; }
  FILE* output() const { return output_; }
  FILE* input() const { return input_; }
  const termios& original() const { return original_; }

  // Puts back the mode the terminal was found in, once what was written
  // has gone out.
  void restoreMode() const;

 private:
  int fd_ = -1;
  termios original_{};
  FILE* output_ = nullptr;  // owns fd_
  FILE* input_ = nullptr;   // owns a duplicate of it
};

}  // namespace tvx::terminal
