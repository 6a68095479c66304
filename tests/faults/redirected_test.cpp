// The torvenix binary with its standard input and output redirected away
// from the terminal: it still runs on its controlling terminal, writes
// nothing into the redirected output and exits normally; with no terminal
// at all it says so and ends with status 2.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_directory.h"

namespace tvx::testing {
namespace {

// Without TVX_BINARY_DIR the path is empty, which both tests take as a reason to skip.
std::string binary() {
  const char* dir = std::getenv("TVX_BINARY_DIR");
  return dir != nullptr ? std::string(dir) + "/app/torvenix" : std::string();
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads from the terminal until `wanted` has come or the time is up.
bool readUntil(int master, const std::string& wanted, std::string& seen, int timeoutMs = 5000) {
  // The deadline is fixed once, so output that trickles in cannot stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (seen.find(wanted) == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{master, POLLIN, 0};
    // A poll that times out or is interrupted goes round again, and the time check above decides
    // whether to give up.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    // On Linux, reading the master fails once no process holds the terminal's other side, so a
    // program that has died ends the wait early.
    if (n <= 0) return false;
    // Everything read is kept, so a wanted text split between two reads is still found.
    seen.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Looks every 10 ms, 500 times, so a child has about 5 seconds before it is killed and reaped.
int waitFor(pid_t child) {
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    ::usleep(10000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  // As a wait status, -1 has all of its low seven bits set, so WIFEXITED is false and both tests
  // fail on a child that hung.
  return -1;
}

TEST(Redirected, StandardInputAndOutputAwayFromTheTerminal) {
  if (binary().empty() || !std::filesystem::exists(binary())) GTEST_SKIP() << "no torvenix binary built";
  TempDirectory dir;
  const std::string output = dir / "stdout";
  winsize size{25, 80, 0, 0};
  int master = -1;
  // forkpty makes the new terminal the child's controlling terminal, which stays reachable after
  // descriptors 0 and 1 are pointed elsewhere.
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    if (::chdir(dir.path().c_str()) != 0) _exit(120);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    const std::string path = binary();
    ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and stream flushing inherited from the test process; 127 marks
    // a failed exec, 120 a failed chdir.
    _exit(127);
  }
  std::string seen;
  EXPECT_TRUE(readUntil(master, "Press any key to continue", seen));
  ASSERT_EQ(::write(master, "\r", 1), 1);
  EXPECT_TRUE(readUntil(master, "MAIN MENU", seen));
  ASSERT_EQ(::write(master, "x", 1), 1);
  // The master stays open until the child has ended, because closing it would hang up the child's
  // terminal.
  const int status = waitFor(child);
  ::close(master);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(readAll(output), "");
}

TEST(Redirected, NoTerminalAtAllIsToldAndEndsWithStatusTwo) {
  if (binary().empty() || !std::filesystem::exists(binary())) GTEST_SKIP() << "no torvenix binary built";
  TempDirectory dir;
  const std::string errors = dir / "stderr";
  // A forked child is not a process group leader, which setsid requires in order to succeed.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setsid();  // a new session: no controlling terminal
    if (::chdir(dir.path().c_str()) != 0) _exit(120);
    // Opened for both directions because this one descriptor becomes standard input and standard
    // output.
    const int in = ::open("/dev/null", O_RDWR);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(in, 1);
    ::dup2(err, 2);
    const std::string path = binary();
    ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const int status = waitFor(child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  // With start position 0, rfind can match only at the very beginning, so the message must come
  // first in the error output.
  EXPECT_EQ(readAll(errors).rfind("torvenix: no terminal", 0), 0u) << readAll(errors);
}

}  // namespace
}  // namespace tvx::testing
