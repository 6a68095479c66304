// The terminal is given back on every way out, signals end the program
// only through its keyboard wait, and waiting marks the printer's jobs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

#include "tests/support/pty_session.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {
namespace {

// Runs small programs on a RealMachine inside a pseudo-terminal and checks from outside what they
// leave behind: escape sequences, terminal mode, exit status, CPU time. The lambda handed to
// PtySession is the child's side. Its reports and the test's keys keep the two in step, so a
// report is awaited before anything is typed or signalled. takeOutput hands over what the child
// has sent since the last call, and calling it ahead of the step under test drops the start-up
// output.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The flags become text so that the child can send them through a report. "echo icanon isig" is
// the usual line mode, a minus marks a flag that is off. The structure starts zeroed, so a
// descriptor that is no terminal reads as three flags off.
std::string modeOf(int fd) {
  termios mode{};
  tcgetattr(fd, &mode);
  std::string text;
  text += (mode.c_lflag & ECHO) ? "echo " : "-echo ";
  text += (mode.c_lflag & ICANON) ? "icanon " : "-icanon ";
  text += (mode.c_lflag & ISIG) ? "isig" : "-isig";
  return text;
}

TEST(TerminalLifecycle, GivesTheTerminalBackAsItWas) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    machine.screen().cursor().startLine = 1;  // a block cursor, to be put back
    // Polling the keyboard also brings the terminal up to date, so the block shape is really sent
    // and there is something to undo.
    machine.keyWaiting();
    machine.screen().cursor().hidden = true;
    machine.keyWaiting();
    report(modeOf(STDIN_FILENO));
    // Holds the child until the test has dropped the output so far; what it takes afterwards holds
    // the leaving sequences.
    machine.readKey();
    machine.giveTerminalBack();
    report(modeOf(STDIN_FILENO));
    machine.giveTerminalBack();  // a second time does nothing
    // Shows that the second call returned, and marks the point after which the output is complete.
    report("done");
  });
  EXPECT_EQ(session.nextReport(), "-echo -icanon -isig") << "raw while the program runs";
  session.takeOutput();
  session.type("k");
  EXPECT_EQ(session.nextReport(), "echo icanon isig");
  EXPECT_EQ(session.nextReport(), "done");
  std::string leaving = session.takeOutput();
  EXPECT_TRUE(contains(leaving, "\033[?1049l")) << "normal screen";
  EXPECT_TRUE(contains(leaving, "\033[?25h")) << "cursor visible";
  EXPECT_TRUE(contains(leaving, "\033[?1003l")) << "mouse reports off";
  EXPECT_TRUE(contains(leaving, "\033[0 q")) << "the terminal's own cursor shape";
  EXPECT_TRUE(contains(leaving, "\033[?2004l")) << "bracketed paste off";
}

// The lambda reports no "end" itself: the signal breaks off readKey, "a key" is not reached, and
// the session reports the signal's number. The exit status must then be 0, a normal exit rather
// than a death by signal.
TEST(TerminalLifecycle, EndSignalsLeaveTheWaitAndTheTerminalIsGivenBack) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
      report("waiting");
      machine.readKey();
      report("a key");
    });
    ASSERT_EQ(session.nextReport(), "waiting");
    // "waiting" is reported before readKey is entered; the pause lets the child get into its wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    session.signal(signal);
    EXPECT_EQ(session.nextReport(), "end " + std::to_string(signal)) << strsignal(signal);
    EXPECT_TRUE(contains(session.takeOutput(), "\033[?1049l")) << strsignal(signal);
    int status = session.waitForExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(signal);
  }
}

TEST(TerminalLifecycle, ASecondEndSignalWhileBusyRestoresTheTerminalAtOnce) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    machine.keyWaiting();
    report("busy");
    // pause returns after a handled signal, so the loop keeps the child stuck when the first
    // SIGTERM has only been noted.
    for (;;) pause();  // stuck somewhere without looking at the keyboard
  });
  ASSERT_EQ(session.nextReport(), "busy");
  session.takeOutput();
  session.signal(SIGTERM);
  // Two pending signals of the same number merge into one; the gap lets the first be handled
  // before the second is sent.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  session.signal(SIGTERM);
  int status = session.waitForExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  std::string leaving = session.takeOutput();
  EXPECT_TRUE(contains(leaving, "\033[?1049l"));
  EXPECT_TRUE(contains(leaving, "\033[?25h"));
}

// abort unwinds no stack and runs no destructors, so the normal screen has to come back by way of
// the signal itself. The status must still name SIGABRT.
TEST(TerminalLifecycle, AFatalSignalRestoresTheTerminal) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    machine.keyWaiting();
    report("shown");
    std::abort();
  });
  ASSERT_EQ(session.nextReport(), "shown");
  int status = session.waitForExit();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
  EXPECT_TRUE(contains(session.takeOutput(), "\033[?1049l"));
}

TEST(TerminalLifecycle, WaitingForTheUserEndsAPrintJob) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    // The cast relies on the session building its machine with a TestPrinterPort.
    auto& printer = static_cast<TestPrinterPort&>(machine.printerPort());
    machine.keyWaiting();
    report(std::to_string(printer.jobBoundaries()));
    machine.waitForInput();
    report(std::to_string(printer.jobBoundaries()));
    // Drops the "a" that ended the first wait, so that readKey has to wait in earnest and marks a
    // second boundary. "flushed" tells the test that a "b" typed now will not be dropped too.
    machine.flushKeyboard();
    report("flushed");
    machine.readKey();
    report(std::to_string(printer.jobBoundaries()));
  });
  EXPECT_EQ(session.nextReport(), "0") << "a poll is not a wait";
  session.type("a");
  EXPECT_EQ(session.nextReport(), "1");
  EXPECT_EQ(session.nextReport(), "flushed");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // until readKey blocks
  session.type("b");
  EXPECT_EQ(session.nextReport(), "2");
}

TEST(TerminalLifecycle, TodayIsTheLocalDate) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    DosDate date = machine.today();
    report(std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day) +
           " " + std::to_string(date.weekday));
  });
  // tm counts years from 1900 and months from 0, DosDate holds both as written: tm_year 124 with
  // tm_mon 0 is 2024-1. Weekdays count from Sunday as 0 in both.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(session.nextReport(), std::to_string(local.tm_year + 1900) + "-" +
                                      std::to_string(local.tm_mon + 1) + "-" + std::to_string(local.tm_mday) +
                                      " " + std::to_string(local.tm_wday));
}

TEST(TerminalLifecycle, WaitingUsesNoCpu) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("waiting");
    machine.readKey();
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    // Whole milliseconds of processor time: 0 s and 42500000 ns give 42. Time spent blocked does
    // not count.
    report(std::to_string(used.tv_sec * 1000 + used.tv_nsec / 1000000));
  });
  ASSERT_EQ(session.nextReport(), "waiting");
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  session.type("k");
  auto used = session.nextReport();
  ASSERT_TRUE(used);
  // The whole run, start-up included; a polling wait would use most of the second.
  EXPECT_LT(std::stoi(*used), 150);
}

}  // namespace
}  // namespace tvx::testing
