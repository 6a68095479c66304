// The mouse driver over the terminal's mouse reports.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/posix/terminal/mouse_tracker.h"
#include "tests/support/pty_session.h"

namespace tvx::testing {
namespace {

using terminal::MouseReport;
using terminal::MouseTracker;
using terminal::parseSgrMouse;

// Follows a mouse report from its text to the driver calls in three stages. parseSgrMouse turns
// the text into a MouseReport or refuses it. MouseTracker is fed such reports one by one and keeps
// the last position, the motion not yet taken and the buttons; takeMotion empties its sums, while
// takeButtons goes on showing a held button. The last tests type whole sequences into a
// pseudo-terminal and read the result through RealMachine, where the mouse must first be enabled
// with resetMouse.
TEST(SgrMouseReport, ReadsPressMotionReleaseAndWheel) {
  // A body is what follows ESC [ < in the sequence: button code, column, row, then M for a press
  // or m for a release. In the code 32 marks motion and 64 the wheel: 35 is 32 + 3, motion with no
  // button. Motion ends in M as well, so press is true for it.
  struct Case {
    const char* body;
    MouseReport::Button button;
    bool press, motion, wheel;
    int column, row;
  } cases[] = {
      {"0;10;5M", MouseReport::kLeft, true, false, false, 10, 5},
      {"2;1;1M", MouseReport::kRight, true, false, false, 1, 1},
      {"0;10;5m", MouseReport::kLeft, false, false, false, 10, 5},
      {"35;200;3M", MouseReport::kNone, true, true, false, 200, 3},
      {"32;4;4M", MouseReport::kLeft, true, true, false, 4, 4},
      {"64;7;8M", MouseReport::kLeft, true, false, true, 7, 8},
  };
  for (const Case& c : cases) {
    auto report = parseSgrMouse(c.body);
    ASSERT_TRUE(report) << c.body;
    EXPECT_EQ(report->button, c.button) << c.body;
    EXPECT_EQ(report->press, c.press) << c.body;
    EXPECT_EQ(report->motion, c.motion) << c.body;
    EXPECT_EQ(report->wheel, c.wheel) << c.body;
    EXPECT_EQ(report->column, c.column) << c.body;
    EXPECT_EQ(report->row, c.row) << c.body;
  }
}

// Exactly three plain numbers and a closing M or m are accepted. A sign, a space, an empty field
// or a column 0 spoils the whole report, as positions count from 1.
TEST(SgrMouseReport, RejectsMalformedReports) {
  for (const char* body :
       {"", "M", "0;10M", "0;10;5", "0;10;5X", "a;1;1M", "0;0;1M", "0;1;;1M", "-1;1;1M", "0;1;1 M",
                           // Beyond any terminal's size, or beyond what an int holds.
        "35;65536;1M", "35;1;65536M", "35;2147483647;1M", "35;1;99999999999999999999M",
        "99999999999999999999;1;1M"})
    EXPECT_FALSE(parseSgrMouse(body)) << '"' << body << '"';
}

// Motion reports are passed with press true, as the parser delivers them. wheel keeps the default
// of MouseReport.
MouseReport at(int column, int row, MouseReport::Button button, bool press, bool motion = false) {
  MouseReport report;
  report.column = column;
  report.row = row;
  report.button = button;
  report.press = press;
  report.motion = motion;
  return report;
}

TEST(MouseTrackerTest, CountsEightMickeysPerColumnAndSixteenPerRow) {
  MouseTracker tracker;
  // The first report only sets the starting point. The next two move 3 columns right and 1 back, 2
  // rows up and 1 down: 2 columns and -1 row, so 16 and -16.
  tracker.apply(at(10, 10, MouseReport::kNone, true, true));
  tracker.apply(at(13, 8, MouseReport::kNone, true, true));
  tracker.apply(at(12, 9, MouseReport::kNone, true, true));
  int dx = 0, dy = 0;
  tracker.takeMotion(dx, dy);
  EXPECT_EQ(dx, 2 * 8);
  EXPECT_EQ(dy, -1 * 16);
  tracker.takeMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

TEST(MouseTrackerTest, PositionsBeyondTheWindowCountAsItsEdge) {
  MouseTracker tracker;
  // Rows come first, then columns. Position 65535 counts as column 80 and row 25, which from 1, 1
  // is 79 columns and 24 rows.
  tracker.setBounds(25, 80);
  tracker.apply(at(1, 1, MouseReport::kNone, true, true));
  tracker.apply(at(65535, 65535, MouseReport::kNone, true, true));
  int dx = 0, dy = 0;
  tracker.takeMotion(dx, dy);
  EXPECT_EQ(dx, 79 * 8);
  EXPECT_EQ(dy, 24 * 16);
  // Back and forth across the largest terminal: the sums stay bounded.
  tracker.setBounds(65535, 65535);
  // One leg is 65534 columns or 524272 mickeys, and 5000 of them one way would overflow an int;
  // the way back cancels them. What remains is the step from the old position, column 80 and row
  // 25, to 1, 1.
  for (int i = 0; i < 5000; ++i) {
    tracker.apply(at(65535, 65535, MouseReport::kNone, true, true));
    tracker.apply(at(1, 1, MouseReport::kNone, true, true));
  }
  tracker.takeMotion(dx, dy);
  EXPECT_EQ(dx, -79 * 8);
  EXPECT_EQ(dy, -24 * 16);
}

TEST(MouseTrackerTest, ButtonsFollowPressAndRelease) {
  MouseTracker tracker;
  tracker.apply(at(1, 1, MouseReport::kLeft, true));
  EXPECT_TRUE(tracker.takeButtons().left);
  EXPECT_TRUE(tracker.takeButtons().left);  // still held
  tracker.apply(at(1, 1, MouseReport::kRight, true));
  tracker.apply(at(1, 1, MouseReport::kLeft, false));
  MouseButtons buttons = tracker.takeButtons();
  EXPECT_FALSE(buttons.left);
  EXPECT_TRUE(buttons.right);
  tracker.apply(at(1, 1, MouseReport::kRight, false));
  EXPECT_FALSE(tracker.takeButtons().right);
}

TEST(MouseTrackerTest, AClickBetweenTwoLooksCountsOnce) {
  MouseTracker tracker;
  tracker.apply(at(5, 5, MouseReport::kLeft, true));
  tracker.apply(at(5, 5, MouseReport::kLeft, false));
  // The press is remembered until it has been looked at once, although the button is already up
  // again.
  EXPECT_TRUE(tracker.takeButtons().left);
  EXPECT_FALSE(tracker.takeButtons().left);
}

TEST(MouseTrackerTest, MotionWithoutButtonsMendsALostRelease) {
  MouseTracker tracker;
  tracker.apply(at(5, 5, MouseReport::kLeft, true));
  // Uses up the remembered press, so that the next look can only show whether the button still
  // counts as held.
  tracker.takeButtons();
  tracker.apply(at(6, 5, MouseReport::kNone, true, true));
  EXPECT_FALSE(tracker.takeButtons().left);
}

TEST(MouseTrackerTest, WheelMovesNoButton) {
  MouseTracker tracker;
  // A wheel report carries the left button's number, as code 64 does above; the wheel flag must
  // keep it from counting as a click.
  MouseReport wheel = at(5, 5, MouseReport::kLeft, true);
  wheel.wheel = true;
  tracker.apply(wheel);
  EXPECT_FALSE(tracker.takeButtons().left);
}

// The whole way: SGR reports typed at the terminal reach the driver calls.
TEST(TerminalMouse, ReportsFromTheTerminalDriveButtonsAndMotion) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report(machine.resetMouse() ? "mouse" : "no mouse");
    for (;;) {
      // One report is typed per step, so one turn of the loop answers it with the buttons as 1 or
      // 0 and the motion since the last turn.
      machine.waitForInput();
      MouseButtons buttons = machine.mouseButtons();
      int dx = 0, dy = 0;
      machine.readMouseMotion(dx, dy);
      report(std::to_string(buttons.left) + std::to_string(buttons.right) + " " + std::to_string(dx) + " " +
             std::to_string(dy));
    }
  });
  ASSERT_EQ(session.nextReport(), "mouse");
  std::string enabling = session.takeOutput();
  EXPECT_NE(enabling.find("\033[?1003h"), std::string::npos) << "any-motion tracking";
  EXPECT_NE(enabling.find("\033[?1006h"), std::string::npos) << "SGR reports";

  session.type("\033[<35;10;5M");
  EXPECT_EQ(session.nextReport(), "00 0 0");
  // From 10, 5 to 14, 3: 4 columns of 8 mickeys and 2 rows up of 16.
  session.type("\033[<35;14;3M");
  EXPECT_EQ(session.nextReport(), "00 32 -32");
  session.type("\033[<0;14;3M");
  EXPECT_EQ(session.nextReport(), "10 0 0");
  session.type("\033[<0;14;3m");
  EXPECT_EQ(session.nextReport(), "00 0 0");
  session.type("\033[<2;14;3M\033[<2;14;3m");  // a quick right click
  EXPECT_EQ(session.nextReport(), "01 0 0");
}

// A button whose release never came (let go outside the window) does not
// hold a key back for longer than the mouse has been quiet for half a second.
TEST(TerminalMouse, AKeyBehindALostReleaseActsOnceTheMouseIsQuiet) {
  // After 700 ms the mouse has been quiet long enough and the key must act within 300 ms. After 50
  // ms the button still counts as held for most of the half second, hence the longer limit.
  for (int pauseMs : {700, 50}) {
    PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
      machine.resetMouse();
      report("ready");
      while (!machine.mouseButtons().left) machine.waitForInput();
      report("held");
      // As the kit waits: a key typed while a button is held acts once it is let go.
      int key = -1;
      // Once the key is taken nothing more is typed, so waitForInput has to return by itself when
      // the held button expires. The key is read only once and kept until then.
      while (machine.mouseButtons().left) {
        if (key < 0 && machine.keyWaiting()) key = machine.readKey();
        else machine.waitForInput();
      }
      report(std::to_string(key < 0 ? machine.readKey() : key));
    });
    ASSERT_EQ(session.nextReport(), "ready");
    session.type("\033[<0;5;5M");
    ASSERT_EQ(session.nextReport(), "held");
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    session.type("k");
    EXPECT_EQ(session.nextReport(pauseMs > 500 ? 300 : 1500), "107")
        << "key typed " << pauseMs << " ms after the press";
  }
}

TEST(TerminalMouse, NoDriverWhereTheTerminalReportsNoMouse) {
  PtyOptions options;
  options.term = "vt100";
  PtySession session(options, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report(machine.resetMouse() ? "mouse" : "no mouse");
  });
  EXPECT_EQ(session.nextReport(), "no mouse");
  // Waits for the child's end so that its whole output is in before a sequence is said to be
  // missing.
  session.waitForExit();
  EXPECT_EQ(session.takeOutput().find("\033[?1003h"), std::string::npos);
}

}  // namespace
}  // namespace tvx::testing
