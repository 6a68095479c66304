#include "platform/posix/terminal/terminal_modes.h"

#include <cstdlib>
#include <iterator>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include "platform/posix/terminal/tty_write.h"

namespace tvx::terminal {
namespace {

struct Mode {
  const char* on;
  const char* off;
  bool needsMouse;
};

// Switched on in this order, off in the reverse one.
constexpr Mode kModes[] = {
    // Any-motion tracking (1003) in the SGR form (1006), which has no limit
    // on the column and says which button was released; the terminal
    // library switches button reporting on and off itself.
    {"\033[?1003h\033[?1006h", "\033[?1006l\033[?1003l\033[?1002l\033[?1000l", true},
    // Pasted text comes between ESC [ 200 ~ and ESC [ 201 ~, told from typing.
    {"\033[?2004h", "\033[?2004l", false},
};

constexpr mmask_t kMouseEvents = ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION;

// The terminal library would hand the Linux console's mouse to the GPM
// daemon's library, whose events never reach the bytes decoded here (and
// which keeps memory it never frees). An empty NCURSES_GPM_TERMS keeps it
// to the terminal's own mouse reports; the caller's setting is put back so
// print commands see the environment they were started with.
bool enableTerminalMouse() {
  const char* callers = std::getenv("NCURSES_GPM_TERMS");
  const std::string saved = callers ? callers : "";
  setenv("NCURSES_GPM_TERMS", "", 1);
  const bool available = mousemask(kMouseEvents, nullptr) != 0;
  if (callers) {
    setenv("NCURSES_GPM_TERMS", saved.c_str(), 1);
  } else {
    unsetenv("NCURSES_GPM_TERMS");
  }
  return available;
}

}  // namespace

TerminalModes::TerminalModes(int ttyFd) : ttyFd_(ttyFd), mouse_(enableTerminalMouse()), mouseAsked_(mouse_) {}

TerminalModes::~TerminalModes() { switchOff(); }

void TerminalModes::switchOn() {
  if (mouse_ && !mouseAsked_) mousemask(kMouseEvents, nullptr);
  mouseAsked_ = mouse_;
  for (const Mode& mode : kModes)
    if (mouse_ || !mode.needsMouse) writeToTerminal(ttyFd_, mode.on);
  on_ = true;
}

void TerminalModes::switchOff() {
  if (!on_) return;
  on_ = false;
  writeToTerminal(ttyFd_, offBytes());
  if (mouse_) mousemask(0, nullptr);
  mouseAsked_ = false;
}

std::string TerminalModes::offBytes() const {
  std::string bytes;
  for (auto mode = std::rbegin(kModes); mode != std::rend(kModes); ++mode)
    if (mouse_ || !mode->needsMouse) bytes += mode->off;
  return bytes;
}

}  // namespace tvx::terminal
