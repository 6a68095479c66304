#pragma once
// The stand-in PC: text screen, BIOS keyboard, mouse driver, printer port,
// DOS services and clock. The real machine presents itself on a terminal;
// the test machine is scripted.
#include <cstdint>

#include "platform/dos.h"
#include "platform/printer_port.h"
#include "platform/text_screen.h"

namespace tvx {

struct MouseButtons {
  bool left = false;
  bool right = false;
};

// Thrown out of the keyboard calls when the user ended the program from the
// machine itself (the key the terminal's too-small notice names): the
// program ends as its exit item ends it.
struct ExitRequested {};

struct DosDate {
  int year = 1991;
  int month = 1;
  int day = 1;
  int weekday = 0;  // 0 Sunday .. 6 Saturday, as DOS reports it
};

class Machine {
 public:
  virtual ~Machine() = default;

  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }

  // BIOS keyboard. Each of these first brings the user's view of the screen
  // up to date. keyWaiting never blocks; readKey blocks until a key arrives.
  virtual bool keyWaiting() = 0;
  virtual int readKey() = 0;
  // Empties the keyboard buffer: keys and pasted text.
  virtual void flushKeyboard() = 0;

  // Text that came as one, a bracketed paste or a key that types several
  // characters ("EUR" for the euro sign) or a control code's glyph, waits
  // apart from the keys, in CP437 with '\n' ending each line, and is taken
  // one character at a time (-1 when none is left). pasteWaiting never
  // blocks; a paste arriving wakes waitForInput once.
  virtual bool pasteWaiting() { return false; }
  virtual int takePasted() { return -1; }
  virtual void dropPaste() {}

  // Blocks, using no CPU, until a key or a mouse event arrives.
  virtual void waitForInput() = 0;

  // Mouse driver: reset reports whether a driver (a mouse) is there; motion
  // is counted in mickeys (8 per column, 16 per row) since the last reading.
  virtual bool resetMouse() = 0;
  virtual MouseButtons mouseButtons() = 0;
  virtual void readMouseMotion(int& horizontalMickeys, int& verticalMickeys) = 0;

  virtual void beep() = 0;
  virtual DosDate today() = 0;

  virtual PrinterPort& printerPort() = 0;
  virtual Dos& dos() = 0;

 protected:
  TextScreen screen_;
};

}  // namespace tvx
