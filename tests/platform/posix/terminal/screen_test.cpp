// What reaches the terminal: the CP437 glyphs, colours, the cursor, only
// the cells that changed, and a notice while the window is too small.
#include <gtest/gtest.h>

#include <termios.h>

#include <regex>

#include "platform/cp437.h"
#include "platform/posix/terminal/appearance.h"
#include "tests/support/pty_session.h"

namespace tvx::testing {
namespace {

using terminal::CursorLook;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// An SGR sequence that sets `rendition` among others (ESC [ 0 ; 5 m).
bool hasRendition(const std::string& text, int rendition) {
  std::regex sgr("\033\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), sgr); it != std::sregex_iterator(); ++it) {
    // The added semicolon closes the last parameter, so that whole numbers are compared. Looking
    // for 5 in "0;45" compares "5;" with "0;" and "45;" and finds nothing; in "0;5" it matches the
    // second. The search for an end cannot fail for the same reason.
    std::string parameters = (*it)[1].str() + ";";
    std::string wanted = std::to_string(rendition) + ";";
    for (size_t start = 0; start < parameters.size();) {
      size_t end = parameters.find(';', start);
      if (parameters.compare(start, end - start + 1, wanted) == 0) return true;
      start = end + 1;
    }
  }
  return false;
}

// The row and column of the last cursor move (ESC [ row ; column H).
std::string lastCursorMove(const std::string& text) {
  // Only moves with both numbers written out are matched, not a bare ESC [ H or a relative move.
  // Without any match the result is empty.
  std::regex move("\033\\[([0-9]+;[0-9]+)H");
  std::string last;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), move); it != std::sregex_iterator(); ++it)
    last = (*it)[1].str();
  return last;
}

// The child paints `cells` from row 1, column 1 on attribute 0x07, shows
// them, reports "shown", then applies each further step on a key.
void paint(TextScreen& screen, const std::string& cells, uint8_t attribute = 0x07) {
  // Cells count from 1 while the string counts from 0. The bytes are taken as unsigned CP437
  // codes, and the text must fit on the one row.
  for (size_t i = 0; i < cells.size(); ++i)
    screen.setCell(1, static_cast<int>(i) + 1, Cell{static_cast<uint8_t>(cells[i]), attribute});
}

TEST(TerminalScreen, ShowsCp437AsUnicode) {
  // Among these are codes that are control characters to a terminal, such as 0x1B and 0x01. They
  // have to arrive as the glyphs CP437 gives them and must not act.
  const std::string glyphs = {'\x10', '\x18', '\x1b', '\xb0', '\xb2', '\xc9',
                              '\xcd', '\xdb', '\xdf', '\x82', '\x01'};
  PtySession session({}, [&](terminal::RealMachine& machine, const PtySession::Report& report) {
    paint(machine.screen(), glyphs);
    machine.keyWaiting();
    report("shown");
    machine.readKey();
  });
  ASSERT_EQ(session.nextReport(), "shown");
  std::string output = session.takeOutput();
  for (char code : glyphs) {
    // The expected bytes come from the cp437 table itself, so this checks the way to the terminal
    // and not the table.
    std::string utf8 = cp437::encodeUtf8(cp437::toUnicode(static_cast<uint8_t>(code)));
    EXPECT_TRUE(contains(output, utf8)) << "code " << (static_cast<int>(code) & 0xFF);
  }
}

TEST(TerminalScreen, WithoutUtf8ShowsStandInsAndNeverRawBytes) {
  PtyOptions options;
  options.locale = "C";
  PtySession session(options, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    // The 256 codes fill rows of 80: code 80 stands at row 2, column 1, and code 255 at row 4,
    // column 16.
    for (int code = 0; code < 256; ++code)
      machine.screen().setCell(1 + code / 80, 1 + code % 80, Cell{static_cast<uint8_t>(code), 0x07});
    machine.keyWaiting();
    report("shown");
    machine.readKey();
  });
  ASSERT_EQ(session.nextReport(), "shown");
  std::string output = session.takeOutput();
  // Read as unsigned, since a signed char from 0x80 up would be negative and pass the comparison.
  for (unsigned char byte : output) ASSERT_LT(byte, 0x80) << "a raw byte reached the terminal";
  EXPECT_TRUE(contains(output, "\033(0")) << "line drawing through the terminal's alternate set";
}

TEST(TerminalScreen, AsciiStandInsArePrintable) {
  for (int code = 0; code < 256; ++code) {
    char standIn = terminal::asciiStandIn(static_cast<uint8_t>(code));
    EXPECT_GE(standIn, 32) << code;
    EXPECT_LE(standIn, 126) << code;
  }
  // Letters with accents fall back to their base letter: 130 is é and 154 is Ü in CP437.
  EXPECT_EQ(terminal::asciiStandIn(130), 'e');
  EXPECT_EQ(terminal::asciiStandIn(154), 'U');
  // The results are codes of the VT100 line drawing set, where q is a horizontal line and l the
  // upper left corner. That set has single lines only, so double ones become single.
  EXPECT_EQ(terminal::lineDrawingStandIn(205), 'q');  // ═ as a line
  EXPECT_EQ(terminal::lineDrawingStandIn(201), 'l');  // ╔ as a corner
}

TEST(TerminalScreen, SendsOnlyTheCellsThatChanged) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    // Fills all 2000 cells with letters that differ from their neighbours, so the first output
    // must be longer than 2000 bytes.
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        machine.screen().setCell(row, column, Cell{static_cast<uint8_t>('A' + (row + column) % 26), 0x1E});
    machine.keyWaiting();
    report("full");
    machine.readKey();
    // "#" is not among the letters painted before, so this cell surely changes, and in the same
    // colours.
    machine.screen().setCell(12, 40, Cell{'#', 0x1E});
    machine.keyWaiting();
    report("one");
    machine.readKey();
    // Nothing was painted since the last poll, so this one has next to nothing to send.
    machine.keyWaiting();
    report("none");
    machine.readKey();
  });
  ASSERT_EQ(session.nextReport(), "full");
  EXPECT_GT(session.takeOutput().size(), 2000u);
  session.type("k");
  ASSERT_EQ(session.nextReport(), "one");
  std::string one = session.takeOutput();
  EXPECT_TRUE(contains(one, "#"));
  // Room for a cursor move, a colour and the character, but not for a whole row of 80.
  EXPECT_LT(one.size(), 40u) << one;
  session.type("k");
  ASSERT_EQ(session.nextReport(), "none");
  EXPECT_LT(session.takeOutput().size(), 16u);
}

// A blank shows only its background: a new foreground alone sends nothing,
// a new background is drawn.
TEST(TerminalScreen, BlanksAreRedrawnOnlyForTheirBackground) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    const std::string blanks(80, ' ');
    paint(machine.screen(), blanks, 0x1E);
    machine.keyWaiting();
    report("blue");
    machine.readKey();
    // 0x1E and 0x1C share background 1 and differ only in the foreground, which a blank does not
    // show. 0x4C below has background 4, red, which is ANSI 41.
    paint(machine.screen(), blanks, 0x1C);
    machine.keyWaiting();
    report("red on blue");
    machine.readKey();
    paint(machine.screen(), blanks, 0x4C);
    machine.keyWaiting();
    report("red");
    machine.readKey();
  });
  ASSERT_EQ(session.nextReport(), "blue");
  session.takeOutput();
  session.type("k");
  ASSERT_EQ(session.nextReport(), "red on blue");
  EXPECT_LT(session.takeOutput().size(), 16u);
  session.type("k");
  ASSERT_EQ(session.nextReport(), "red");
  EXPECT_TRUE(contains(session.takeOutput(), "\033[41m"));
}

TEST(TerminalScreen, AttributesBecomePcColoursAndBlink) {
  // The low four bits of an attribute are the foreground, the next three the background, the top
  // bit blinks. 0x9F is thus blink, background 1 and foreground 15: ANSI 44 and 97 with rendition
  // 5. 0x46 is foreground 6 on background 4, which become 33 and 41.
  struct Case {
    const char* term;
    uint8_t attribute;
    std::vector<std::string> expected;
  } cases[] = {
      // ANSI order differs from the PC's: PC blue is ANSI 4, PC brown ANSI 3.
      {"tmux-256color", 0x1E, {"\033[93m", "\033[44m"}},
      {"tmux-256color", 0x46, {"\033[33m", "\033[41m"}},
      {"tmux-256color", 0x9F, {"blink", "\033[97m", "\033[44m"}},
      // Eight colours: bright foregrounds are bold.
      {"xterm", 0x1E, {"bold", "\033[33m", "\033[44m"}},
  };
  for (const Case& c : cases) {
    PtyOptions options;
    options.term = c.term;
    PtySession session(options, [&](terminal::RealMachine& machine, const PtySession::Report& report) {
      paint(machine.screen(), "X", c.attribute);
      machine.keyWaiting();
      report("shown");
      machine.readKey();
    });
    ASSERT_EQ(session.nextReport(), "shown");
    std::string output = session.takeOutput();
    // Blink and bold may share a sequence with other parameters and are looked up as numbers. A
    // colour is expected as a sequence of its own.
    for (const std::string& part : c.expected)
      EXPECT_TRUE(part == "blink"  ? hasRendition(output, 5)
                  : part == "bold" ? hasRendition(output, 1)
                                   : contains(output, part))
          << c.term << " attribute " << int(c.attribute) << " lacks " << part.substr(1);
  }
}

TEST(TerminalScreen, RedefinesTheColoursToVgaWhereTheTerminalCan) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    machine.keyWaiting();
    report("shown");
    machine.readKey();
    // Called before the report, so that the sequence restoring the colours is out by the time
    // "back" arrives.
    machine.giveTerminalBack();
    report("back");
  });
  ASSERT_EQ(session.nextReport(), "shown");
  std::string output = session.takeOutput();
  // xterm's initc: colour 3 (where PC brown goes) becomes AA5500.
  EXPECT_TRUE(contains(output, "\033]4;3;rgb:AA/55/00")) << "brown";
  // The PC's light blue is 9, bright plus blue; in ANSI order that is 8 + 4, hence index 12.
  EXPECT_TRUE(contains(output, "\033]4;12;rgb:55/55/FF")) << "light blue";
  session.type("k");
  ASSERT_EQ(session.nextReport(), "back");
  EXPECT_TRUE(contains(session.takeOutput(), "\033]104")) << "the terminal's own colours are put back";
}

TEST(TerminalScreen, CursorShapeFollowsTheHardwareCursor) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    // A reference to the screen's own cursor: the assignments below change what the next poll
    // compares with the terminal.
    Cursor& cursor = machine.screen().cursor();
    cursor = Cursor{5, 10, 6, 7, false};
    machine.keyWaiting();
    report("insert");
    machine.readKey();
    cursor = Cursor{5, 11, 1, 7, false};
    machine.keyWaiting();
    report("overwrite");
    machine.readKey();
    cursor.hidden = true;
    machine.keyWaiting();
    report("hidden");
    machine.readKey();
  });
  ASSERT_EQ(session.nextReport(), "insert");
  std::string insert = session.takeOutput();
  EXPECT_TRUE(contains(insert, "\033[3 q")) << "underline";
  EXPECT_TRUE(contains(insert, "\033[5;10H")) << "placed at row 5, column 10";
  session.type("k");
  ASSERT_EQ(session.nextReport(), "overwrite");
  EXPECT_TRUE(contains(session.takeOutput(), "\033[1 q")) << "block";
  session.type("k");
  ASSERT_EQ(session.nextReport(), "hidden");
  EXPECT_TRUE(contains(session.takeOutput(), "\033[?25l"));
}

// A hidden cursor still goes where the screen's focus is (screen readers
// follow it), and stays invisible; with no focus it is left where it is.
TEST(TerminalScreen, TheHiddenCursorIsPutOnTheFocus) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    // Cursor and focus stand apart on purpose: a last move to 2;2 would show that the hidden
    // cursor's own place was used.
    machine.screen().cursor() = Cursor{2, 2, 6, 7, true};
    machine.screen().focus() = Focus{5, 10};
    machine.keyWaiting();
    report("focus");
    machine.readKey();
    // Only the focus changes here, no cell and no cursor field, and that alone must move the
    // terminal's cursor.
    machine.screen().focus() = Focus{7, 3};
    machine.keyWaiting();
    report("moved");
    machine.readKey();
  });
  ASSERT_EQ(session.nextReport(), "focus");
  const std::string first = session.takeOutput();
  EXPECT_TRUE(contains(first, "\033[?25l")) << "hidden";
  // Drawing cells moves the cursor too, so only the last move tells where it comes to rest.
  EXPECT_EQ(lastCursorMove(first), "5;10") << "the last move is to the focus";
  session.type("k");
  ASSERT_EQ(session.nextReport(), "moved");
  const std::string moved = session.takeOutput();
  EXPECT_EQ(lastCursorMove(moved), "7;3");
  EXPECT_FALSE(contains(moved, "\033[?25h")) << "still hidden";
}

TEST(TerminalScreen, CursorLookFromScanLines) {
  EXPECT_EQ(terminal::cursorLook(Cursor{1, 1, 6, 7, false}), CursorLook::kUnderline);
  EXPECT_EQ(terminal::cursorLook(Cursor{1, 1, 1, 7, false}), CursorLook::kBlock);
  EXPECT_EQ(terminal::cursorLook(Cursor{1, 1, 0, 7, false}), CursorLook::kBlock);
  EXPECT_EQ(terminal::cursorLook(Cursor{1, 1, 6, 7, true}), CursorLook::kHidden);
  EXPECT_EQ(terminal::cursorLook(Cursor{1, 1, 0x26, 7, false}), CursorLook::kHidden);
  // Row 26 lies below the 25 rows of the screen, which hides the cursor as well.
  EXPECT_EQ(terminal::cursorLook(Cursor{26, 1, 6, 7, false}), CursorLook::kHidden);
}

TEST(TerminalScreen, TooSmallWindowShowsANoticeDropsKeysAndRedrawsWhenResized) {
  PtyOptions options;
  options.rows = 20;
  options.columns = 60;
  PtySession session(options, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    paint(machine.screen(), "PAINTED");
    report("waiting");
    // A single readKey spans the whole test: it shows the notice, drops the "a", redraws after the
    // resize and returns only with the "b", 98.
    report(std::to_string(machine.readKey()));
  });
  ASSERT_EQ(session.nextReport(), "waiting");
  std::string small = session.takeOutput();
  EXPECT_TRUE(contains(small, "Please make this window")) << small;
  EXPECT_FALSE(contains(small, "PAINTED"));
  session.type("a");  // cannot be seen, so it does nothing
  // No report within 300 ms means that readKey is still waiting.
  EXPECT_FALSE(session.nextReport(300).has_value());
  session.resize(25, 80);
  EXPECT_TRUE(contains(session.takeOutput(300), "PAINTED")) << "redrawn while waiting";
  session.type("b");
  EXPECT_EQ(session.nextReport(), "98");
}

// The notice names the one key that works while it is shown: it ends the
// program as its exit item would.
TEST(TerminalScreen, TheTooSmallNoticeNamesTheKeyThatEndsTheProgram) {
  PtyOptions options;
  // One row short of 25 is already too small, even at the full width.
  options.rows = 24;
  options.columns = 80;
  PtySession session(options, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("waiting");
    // Ctrl-C leaves readKey as an ExitRequested and not as key 3. It is caught here so that the
    // child can report it.
    try {
      for (;;) report(std::to_string(machine.readKey()));
    } catch (const ExitRequested&) {
      report("exit");
    }
  });
  ASSERT_EQ(session.nextReport(), "waiting");
  std::string notice = session.takeOutput();
  EXPECT_TRUE(contains(notice, "Ctrl-C to exit TORVENIX")) << notice;
  session.type("x\033\r");  // the exit item's letter, Esc, Enter: nothing
  EXPECT_FALSE(session.nextReport(300).has_value());
  // The terminal is in raw mode, so this byte arrives as input and raises no SIGINT.
  session.type("\x03");
  EXPECT_EQ(session.nextReport(), "exit");
}

}  // namespace
}  // namespace tvx::testing
