#pragma once
// Signals while the terminal is ours. The handlers only note what happened
// and wake the keyboard wait through a pipe; the wait then acts on it. A
// second request to end, or a fatal signal, puts the terminal back from
// inside the handler and ends the process, since the program may be stuck.
#include <string>

#include <termios.h>

namespace tvx::terminal::signals {

// Every signal whose default action ends the process (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals ...) asks the
// program to end; SIGWINCH notes a resize; SIGTSTP notes a request to stop;
// SIGPIPE and SIGXFSZ are ignored; SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP and
// SIGSYS restore the terminal before the default action. Installed once,
// before the terminal library looks for handlers of its own.
void install();

// The descriptor the keyboard wait polls besides the terminal.
int wakeDescriptor();
// Empties the wake pipe.
void drainWake();

// The signal that asked the program to end, or 0.
int endRequest();
// True once after a SIGTSTP: the program is to give the terminal back and
// stop (with stopNow) until it is continued.
bool takeStop();
// Stops the process as SIGTSTP does by default; returns once continued.
void stopNow();
// True once after a SIGWINCH.
bool takeResize();

// What puts the terminal back without the terminal library: the mode it
// had and the bytes that leave the program's modes. Set while the screen
// is the program's; cleared once it has been given back.
void armEmergencyRestore(int terminalFd, const termios& original, const std::string& bytes);
void disarmEmergencyRestore();
// Async-signal-safe; does nothing when not armed.
void emergencyRestore();

// The emergency restore, armed for as long as this lives.
class ArmedRestore {
 public:
  ArmedRestore(int terminalFd, const termios& original, const std::string& bytes) {
    armEmergencyRestore(terminalFd, original, bytes);
  }
  ~ArmedRestore() { disarmEmergencyRestore(); }
  ArmedRestore(const ArmedRestore&) = delete;
  ArmedRestore& operator=(const ArmedRestore&) = delete;
};

}  // namespace tvx::terminal::signals
