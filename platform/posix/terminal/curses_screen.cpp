#include "platform/posix/terminal/curses_screen.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace tvx::terminal {

std::string stringCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

CursesScreen::CursesScreen(const TerminalDevice& tty) {
  SCREEN* screen = newterm(nullptr, tty.output(), tty.input());
  if (!screen) typeNotSetUp();
  if (stringCapability("cup").empty()) {
    endwin();
    delscreen(screen);
    unusableType("cannot place the cursor");
  }
  set_term(screen);
  screen_ = screen;

  raw();
  noecho();
  nonl();  // Enter gives CR (13), as on the PC
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  // The terminal library writes; the bytes the terminal sends are read
  // and decoded by the machine, so that nothing holds them back or reads
  // them twice.
  typeahead(-1);
  mouseinterval(0);
}

CursesScreen::~CursesScreen() { delscreen(static_cast<SCREEN*>(screen_)); }

void CursesScreen::leave() { endwin(); }

}  // namespace tvx::terminal
