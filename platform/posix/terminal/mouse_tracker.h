#pragma once
// The mouse driver's view of the terminal's mouse reports: button state and
// motion counters in mickeys, 8 per column and 16 per row, as a DOS mouse
// driver counts in text mode.
#include <optional>
#include <string_view>

#include "platform/machine.h"

namespace tvx::terminal {

inline constexpr int kMickeysPerColumn = 8;
inline constexpr int kMickeysPerRow = 16;
// No terminal is larger than this many cells either way (the kernel keeps
// its size in 16 bits); reports beyond it are not read at all.
inline constexpr int kLargestCoordinate = 65535;

struct MouseReport {
  enum Button { kLeft, kMiddle, kRight, kNone } button = kNone;
  bool press = false;    // a button went down (false: it went up)
  bool motion = false;   // the pointer moved; `button` is the one held, if any
  bool wheel = false;
  bool buttonsKnown = true;  // false: a position only, the buttons unchanged
  int column = 1;        // 1-based terminal cell
  int row = 1;
};

// The body of an xterm SGR mouse report, what follows ESC [ <:
// "Cb;Cx;CyM" for a press or motion, "...m" for a release. Empty when the
// text is not a well-formed report.
std::optional<MouseReport> parseSgrMouse(std::string_view body);

// The three bytes of an X10 mouse report, what follows ESC [ M: button
// and modifiers, column and row, each plus 32. Empty for a position
// before the first cell.
std::optional<MouseReport> parseX10Mouse(unsigned char buttons, unsigned char column, unsigned char row);

class MouseTracker {
 public:
  // The terminal's size: positions beyond it count as on its edge.
  void setBounds(int rows, int columns);
  void apply(const MouseReport& report);

  // The buttons now. A press that was released before anyone looked still
  // counts once, so a quick click between two looks is not lost.
  MouseButtons takeButtons();

  // The motion since the last reading, in mickeys.
  void takeMotion(int& horizontal, int& vertical);

  // A button is held down.
  bool holding() const { return held_.left || held_.right; }
  // The held buttons were let go without a report of it.
  void releaseHeld();

  // True once after any report arrived.
  bool takeActivity();

  // Buttons cannot be trusted after the terminal went away for a while
  // (a resize, a window too small): forget them.
  void forgetButtons();

 private:
  MouseButtons held_;
  MouseButtons pressedSinceLook_;
  int rows_ = kLargestCoordinate;
  int columns_ = kLargestCoordinate;
  bool havePosition_ = false;
  int column_ = 0;
  int row_ = 0;
  int horizontal_ = 0;
  int vertical_ = 0;
  bool activity_ = false;
};

}  // namespace tvx::terminal
