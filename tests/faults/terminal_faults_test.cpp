// The whole program on a real pseudo-terminal with windows open: storms of
// resizes (through sizes too small for the screen) leave it working, and
// SIGTERM or SIGHUP in the middle of a form ends it with the terminal given
// back: normal screen, cursor shown, mouse reports off.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "shell/program.h"
#include "tests/support/pty_session.h"

namespace tvx::testing {
namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void runWholeProgram(terminal::RealMachine& machine, const PtySession::Report& report) {
  report("started");
  runProgram(machine);
  report("exited");
}

// Past the title screen into the mailing list's form: the main menu, the
// mailing-list menu and the form's windows are all open.
std::string openWindows(PtySession& session) {
  EXPECT_EQ(session.nextReport(), "started");
  std::string output = session.takeOutput();
  for (const char* key : {"\r", "e", "a"}) {
    session.type(key);
    output += session.takeOutput(100);
  }
  return output;
}

// True when the last word on the cursor's visibility is that it shows.
bool cursorLeftVisible(const std::string& output) {
  const size_t hidden = output.rfind("\033[?25l");
  const size_t shown = output.rfind("\033[?25h");
  return hidden == std::string::npos || (shown != std::string::npos && shown > hidden);
}

std::string resizeStorm(PtySession& session) {
  const int sizes[][2] = {{25, 80}, {20, 60}, {30, 100}, {24, 80}, {40, 132}, {10, 40}, {25, 80}};
  for (int round = 0; round < 40; ++round) {
    const auto& size = sizes[round % std::size(sizes)];
    session.resize(size[0], size[1]);
    if (round % 5 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  session.resize(25, 80);
  return session.takeOutput(200);
}

TEST(TerminalFaults, ResizeStormWithWindowsOpenLeavesTheProgramWorking) {
  PtySession session({}, runWholeProgram);
  openWindows(session);
  resizeStorm(session);
  // F10 back to the menu, out of the mailing list, out of the program.
  session.type("\033[21~");
  session.takeOutput(100);
  session.type("x");
  session.takeOutput(100);
  session.type("x");
  EXPECT_EQ(session.nextReport(), "exited");
  const std::string leaving = session.takeOutput();
  EXPECT_TRUE(contains(leaving, "\033[?1049l")) << "normal screen";
  EXPECT_TRUE(contains(leaving, "\033[?25h")) << "cursor visible";
  const int status = session.waitForExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TerminalFaults, EndSignalsDuringAResizeStormGiveTheTerminalBack) {
  for (int signal : {SIGTERM, SIGHUP}) {
    PtySession session({}, runWholeProgram);
    std::string output = openWindows(session);
    output += resizeStorm(session);
    session.resize(30, 90);
    session.signal(signal);
    EXPECT_EQ(session.nextReport(), "end " + std::to_string(signal)) << strsignal(signal);
    const std::string leaving = session.takeOutput();
    output += leaving;
    EXPECT_TRUE(contains(leaving, "\033[?1049l")) << strsignal(signal);
    EXPECT_TRUE(cursorLeftVisible(output)) << strsignal(signal);
    EXPECT_TRUE(contains(leaving, "\033[?1003l")) << strsignal(signal);
    const int status = session.waitForExit();
    EXPECT_TRUE(WIFEXITED(status)) << strsignal(signal);
  }
}

}  // namespace
}  // namespace tvx::testing
