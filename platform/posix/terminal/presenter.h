#pragma once
// Shows the virtual text screen on the terminal through the terminal
// library: only cells that changed since the last showing are handed on
// (the library then sends the fewest bytes it can), CP437 as Unicode or,
// without a UTF-8 locale, as line-drawing and ASCII stand-ins, attributes
// as the 16 PC colours, and the hardware cursor as the terminal cursor (put,
// while hidden, on the screen's focus, for screen readers).
#include <array>
#include <string>

#include "platform/posix/terminal/appearance.h"
#include "platform/posix/terminal/blank_colours.h"
#include "platform/text_screen.h"

namespace tvx::terminal {

class Presenter {
 public:
  // After the terminal library has started on the terminal `ttyFd`.
  Presenter(int ttyFd, bool unicode);

  void show(const TextScreen& screen);

  // The terminal now has this size; everything is drawn afresh next time.
  void resize(int rowCount, int columnCount);
  bool tooSmall() const { return tooSmall_; }

  // True when the terminal's colours were redefined (to be reset on the
  // way out).
  bool redefinedColours() const { return mode_ == ColourMode::kVgaRedefined; }

  // Bytes that undo the cursor shape this presenter set, for the way out.
  std::string leaveBytes() const;
  // Puts the terminal's own cursor shape back.
  void restoreCursorShape();

  static constexpr const char* kTooSmallNotice =
      "Please make this window at least 80 columns wide and 25 rows high, " "or press Ctrl-C to exit TORVENIX";

 private:
  bool hasPair(int foreground, int background) const;
  void drawCell(int row, int column, Cell cell);
  void showCursor(const Cursor& cursor, Focus focus);
  void showNotice();
  int pairFor(int foreground, int background);
  void writeRaw(const std::string& bytes);

  int ttyFd_;
  bool unicode_;
  ColourMode mode_;
  std::array<short, 256> pairs_{};  // by PC foreground x 16 + PC background
  int nextPair_ = 1;
  int maxPairs_ = 0;
  std::array<Row, TextScreen::kRows> shown_{};  // as the terminal shows the screen
  bool shownValid_ = false;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  CursorLook cursorLook_ = CursorLook::kUnderline;
  bool cursorKnown_ = false;
  std::string shapeCapability_;  // Ss, the DECSCUSR template, when the terminal has it
  bool shapeChanged_ = false;
};

}  // namespace tvx::terminal
