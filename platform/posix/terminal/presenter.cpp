/*
 * Draws the PC's text screen on the terminal through curses. The constructor settles the colour
 * mode and the cursor shape capability, so curses must be initialised before it runs. show()
 * compares each row with shown_, the cells last drawn, redraws those that differ, places the
 * cursor and then sends the update. resize() invalidates what is remembered, which makes the next
 * show() draw everything, or a notice when the window is too small. Cursor shapes bypass curses
 * and are written directly to the terminal.
 */
#include "platform/posix/terminal/presenter.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

// Both must come before curses.h: the first declares the wide-character calls such as setcchar,
// the second keeps curses functions from being macros that clash with C++ names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include "platform/cp437.h"
#include "platform/posix/terminal/tty_write.h"

namespace tvx::terminal {
namespace {

// DECSCUSR shapes: blinking block and blinking underline, as the PC's
// cursor blinks; 0 is the terminal's own default.
constexpr int kShapeBlock = 1;
constexpr int kShapeUnderline = 3;
constexpr int kShapeDefault = 0;

// tigetstr answers null for an absent capability and -1 for a name that is no string capability;
// both become an empty string.
std::string stringCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace

Presenter::Presenter(int ttyFd, bool unicode) : ttyFd_(ttyFd), unicode_(unicode) {
  // -1 marks a colour combination that has no curses pair yet; pairFor() fills it on first use.
  pairs_.fill(-1);
  bool colours = has_colors();
  if (colours) {
    start_color();
    // Pair 0 in the terminal's own colours keeps the reset at the end of
    // each update short; every cell of the screen has a pair of its own.
    use_default_colors();
  }
  // COLORS and COLOR_PAIRS have their values only after start_color().
  mode_ = chooseColourMode(colours, colours && can_change_color(), colours ? COLORS : 0,
                           colours ? COLOR_PAIRS : 0);
  maxPairs_ = colours ? COLOR_PAIRS : 0;
  if (mode_ == ColourMode::kVgaRedefined) {
    for (int pc = 0; pc < 16; ++pc) {
      const Rgb& c = kVgaPalette[pc];
      // Rounded up: the terminal library scales back down with truncation.
      auto scale = [](uint8_t v) { return static_cast<short>((v * 1000 + 254) / 255); };
      // A component of 170 becomes 667, and 667 * 255 / 1000 truncates to 170 again; 666 would
      // come back as 169.
      init_color(static_cast<short>(terminalColour(mode_, pc)), scale(c.red), scale(c.green), scale(c.blue));
    }
  }
  shapeCapability_ = stringCapability("Ss");
  resize(LINES, COLS);
}

// Sends nothing itself. The erase also removes what lies outside the PC's screen, which show()
// never draws over, and clearok makes the next refresh repaint the whole terminal.
void Presenter::resize(int rowCount, int columnCount) {
  tooSmall_ = rowCount < TextScreen::kRows || columnCount < TextScreen::kColumns;
  shownValid_ = false;
  noticeShown_ = false;
  cursorKnown_ = false;
  werase(stdscr);
  clearok(curscr, TRUE);
}

// Pairs are handed out on first use and never given back. Foreground 7 on background 1 has key 7 *
// 16 + 1 = 113.
int Presenter::pairFor(int foreground, int background) {
  if (mode_ == ColourMode::kMonochrome) return 0;
  // Indexed by the PC colours (foreground 0-15, background 0-7).
  int key = foreground * 16 + background;
  if (pairs_[key] >= 0) return pairs_[key];
  if (nextPair_ >= maxPairs_) return 0;  // out of pairs: the terminal's first pair
  short pair = static_cast<short>(nextPair_++);
  init_pair(pair, static_cast<short>(terminalColour(mode_, foreground)),
            static_cast<short>(terminalColour(mode_, background)));
  pairs_[key] = pair;
  return pair;
}

// Tells whether pairFor() could give these colours their own pair, without using one up. The
// foreground must be folded as drawCell() does it, or the wrong entry is looked up.
bool Presenter::hasPair(int foreground, int background) const {
  if (mode_ == ColourMode::kAnsi8) foreground &= 7;
  return pairs_[static_cast<size_t>(foreground * 16 + background)] >= 0 || nextPair_ < maxPairs_;
}

void Presenter::drawCell(int row, int column, Cell cell) {
  // Attribute 0x9E is foreground 14 on background 1, blinking.
  int foreground = cell.attribute & 0x0F;
  int background = (cell.attribute >> 4) & 0x07;
  attr_t attributes = A_NORMAL;
  if (cell.attribute & 0x80) attributes |= A_BLINK;
  int pair = 0;
  switch (mode_) {
    case ColourMode::kMonochrome:
      // 0x70 and 0x17 come out reversed, while 0x1F, bright on a colour, is bold without reverse.
      if (background == 7 || (background != 0 && foreground < 8)) attributes |= A_REVERSE;
      if (foreground >= 8) attributes |= A_BOLD;
      if (foreground == 0 && background == 0) attributes |= A_INVIS;
      break;
    case ColourMode::kAnsi8:
      // With eight colours brightness becomes bold, so foreground 12 shares the pair of foreground
      // 4.
      if (foreground >= 8) attributes |= A_BOLD;
      pair = pairFor(foreground & 7, background);
      break;
    default: pair = pairFor(foreground, background); break;
  }

  wchar_t text[2] = {L' ', 0};
  uint8_t code = cell.character;
  if (unicode_) {
    // Codes 0 and 255 stay the space set above.
    if (code != 0 && code != 255) text[0] = static_cast<wchar_t>(cp437::toUnicode(code));
  } else if (char letter = lineDrawingStandIn(code)) {
    // The line-drawing set as the terminal library knows it (with its own
    // ASCII fall-backs where the terminal has no such glyph).
    const cchar_t* glyph = NCURSES_WACS(letter);
    attr_t glyphAttributes = 0;
    short glyphPair = 0;
    wchar_t glyphText[CCHARW_MAX + 1] = {};
    getcchar(glyph, glyphText, &glyphAttributes, &glyphPair, nullptr);
    if (glyphText[0] != 0) {
      text[0] = glyphText[0];
      // Only the alternate character set flag is taken from the glyph; the cell's own attributes
      // and pair stay in force.
      attributes |= glyphAttributes & A_ALTCHARSET;
    } else {
      text[0] = static_cast<wchar_t>(asciiStandIn(code));
    }
  } else {
    text[0] = static_cast<wchar_t>(asciiStandIn(code));
  }
  cchar_t look;
  setcchar(&look, text, attributes, static_cast<short>(pair), nullptr);
  // The bottom-right cell reports an error (the cursor cannot move on) but
  // is placed all the same.
  mvwadd_wch(stdscr, row - 1, column - 1, &look);
}

void Presenter::showCursor(const Cursor& cursor, Focus focus) {
  CursorLook look = cursorLook(cursor);
  if (look == CursorLook::kHidden) {
    // A hidden cursor is still moved to the focus when that lies on the screen; otherwise curses
    // may leave it anywhere.
    const bool focused = TextScreen::inside(focus.row, focus.column);
    leaveok(stdscr, focused ? FALSE : TRUE);
    if (focused) wmove(stdscr, focus.row - 1, focus.column - 1);
  } else {
    leaveok(stdscr, FALSE);
    wmove(stdscr, cursor.row - 1, cursor.column - 1);
  }
  // The position is set above on each call; only an unchanged look is not sent again.
  if (cursorKnown_ && look == cursorLook_) return;
  cursorKnown_ = true;
  cursorLook_ = look;
  if (look == CursorLook::kHidden) {
    curs_set(0);
    return;
  }
  if (!shapeCapability_.empty()) {
    curs_set(1);
    int shape = look == CursorLook::kBlock ? kShapeBlock : kShapeUnderline;
    // The shape follows curs_set, whose own string may alter the cursor's look.
    writeRaw(tiparm(shapeCapability_.c_str(), shape));
    shapeChanged_ = true;
  } else {
    // Without a shape capability, "very visible" is the nearest to a block.
    curs_set(look == CursorLook::kBlock ? 2 : 1);
  }
}

void Presenter::showNotice() {
  if (noticeShown_) return;
  werase(stdscr);
  // Word-wrapped to the width there is.
  std::string text = kTooSmallNotice;
  // At least 1, or the loop below would not advance.
  size_t width = COLS > 0 ? static_cast<size_t>(COLS) : 1;
  int row = 0;
  size_t start = 0;
  while (start < text.size() && row < LINES) {
    size_t length = std::min(width, text.size() - start);
    if (start + length < text.size()) {
      // The search includes the character just past the width, so a word that fits exactly stays
      // whole. At width 7, "one two three" breaks after "two". A word wider than the window is
      // cut.
      size_t space = text.rfind(' ', start + length);
      if (space != std::string::npos && space > start) length = space - start;
    }
    mvwaddnstr(stdscr, row++, 0, text.c_str() + start, static_cast<int>(length));
    start += length;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  leaveok(stdscr, TRUE);
  curs_set(0);
  // The cursor was hidden without showCursor(), so its remembered look no longer holds.
  cursorKnown_ = false;
  wrefresh(stdscr);
  noticeShown_ = true;
}

void Presenter::show(const TextScreen& screen) {
  if (tooSmall_) {
    showNotice();
    return;
  }
  const auto& cells = screen.cells();
  const auto usable = [this](uint8_t attribute) {
    return hasPair(attribute & 0x0F, (attribute >> 4) & 0x07);
  };
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    const size_t first = static_cast<size_t>(row - 1) * TextScreen::kColumns;
    Row wanted;
    std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(first), TextScreen::kColumns, wanted.begin());
    Row& shown = shown_[static_cast<size_t>(row - 1)];
    // Without colours a blank's foreground decides between normal and reverse.
    const Row look =
        mode_ == ColourMode::kMonochrome ? wanted : rowToDraw(wanted, shownValid_ ? &shown : nullptr, usable);
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const auto at = static_cast<size_t>(column - 1);
      if (shownValid_ && look[at] == shown[at]) continue;
      drawCell(row, column, look[at]);
      // Remembers what was drawn, which may differ from the wanted cell, because the next
      // comparison is with what the terminal shows.
      shown[at] = look[at];
    }
  }
  shownValid_ = true;
  // Must precede the refresh, which picks up the cursor position and the leaveok setting from the
  // window.
  showCursor(screen.cursor(), screen.focus());
  wnoutrefresh(stdscr);
  doupdate();
}

// Empty unless a shape was sent, so a cursor that was never changed is left alone. Nothing is
// written here.
std::string Presenter::leaveBytes() const {
  if (!shapeChanged_ || shapeCapability_.empty()) return {};
  return tiparm(shapeCapability_.c_str(), kShapeDefault);
}

void Presenter::restoreCursorShape() {
  std::string bytes = leaveBytes();
  if (!bytes.empty()) writeRaw(bytes);
  // A second call then writes nothing, until showCursor() sends a shape again.
  shapeChanged_ = false;
}

void Presenter::writeRaw(const std::string& bytes) { writeToTerminal(ttyFd_, bytes); }

}  // namespace tvx::terminal
