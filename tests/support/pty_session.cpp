/*
 * Runs a body of code in a child process on a pseudo-terminal of its own, while the parent plays
 * the user at the other end. Two streams come back: what the child draws, through master_, and its
 * report lines, through a pipe. pump moves both into output_ and reportBuffer_, from which
 * takeOutput and nextReport hand them out. Everything runs on the caller's thread, so the waiting
 * methods pump as they wait.
 */
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0, since a negative timeout would make poll wait without end.
int millisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else return;
  }
}

}  // namespace

PtySession::PtySession(const PtyOptions& options, Body body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty");
  if (child_ == 0) {
    ::close(pipeFds[0]);
    int out = pipeFds[1];
    setenv("TERM", options.term.c_str(), 1);
    setenv("LC_ALL", options.locale.c_str(), 1);
    Report report = [out](const std::string& line) { writeAll(out, line + "\n"); };
    int status = 0;
    try {
      terminal::RealMachine machine(std::make_unique<TestPrinterPort>(), makePosixDos("/"));
      try {
        body(machine, report);
      } catch (const terminal::EndRequested& request) {
        // Comes before the report, so a parent that has read the "end" line knows this call is
        // over.
        machine.giveTerminalBack();
        report("end " + std::to_string(request.signal));
      }
    } catch (const std::exception& failure) {
      report(std::string("exception ") + failure.what());
      status = 1;
    }
    ::close(out);
    // Not exit: the child is a copy of the test process and must not run its exit handlers or
    // flush its buffered output a second time.
    _exit(status);
  }
  ::close(pipeFds[1]);
  reports_ = pipeFds[0];
  // pump reads until nothing is left; on blocking descriptors its last read would hang.
  fcntl(master_, F_SETFL, O_NONBLOCK);
  fcntl(reports_, F_SETFL, O_NONBLOCK);
}

PtySession::~PtySession() {
  // waitForExit sets child_ to -1 once it has reaped the child, so a process number already given
  // up is not killed here.
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (reports_ >= 0) ::close(reports_);
}

void PtySession::pump(int timeoutMs) {
  // poll skips a negative descriptor. A closed pipe would otherwise report POLLHUP at once, every
  // time, and cut each wait short.
  pollfd fds[2] = {{master_, POLLIN, 0}, {reportsClosed_ ? -1 : reports_, POLLIN, 0}};
  if (::poll(fds, 2, timeoutMs) <= 0) return;
  char buffer[4096];
  if (fds[0].revents & POLLIN) {
    ssize_t n;
    while ((n = ::read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<size_t>(n));
  }
  if (fds[1].revents & (POLLIN | POLLHUP)) {
    ssize_t n;
    while ((n = ::read(reports_, buffer, sizeof buffer)) > 0)
      reportBuffer_.append(buffer, static_cast<size_t>(n));
    if (n == 0) reportsClosed_ = true;
  }
}

void PtySession::type(const std::string& bytes) { writeAll(master_, bytes); }

std::optional<std::string> PtySession::nextReport(int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    size_t end = reportBuffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = reportBuffer_.substr(0, end);
      reportBuffer_.erase(0, end + 1);
      return line;
    }
    int left = millisecondsLeft(deadline);
    if (left == 0 || (reportsClosed_ && reportBuffer_.empty())) return std::nullopt;
    // With 120 ms left and nothing arriving, the waits are 50, 50 and about 20 ms.
    pump(std::min(left, 50));
  }
}

std::string PtySession::takeOutput(int quietMs) {
  // Bounds the wait for a child that never stops drawing.
  auto deadline = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    size_t before = output_.size();
    pump(quietMs);
    if (output_.size() == before || millisecondsLeft(deadline) == 0) break;
  }
  std::string taken;
  taken.swap(output_);
  return taken;
}

void PtySession::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH to the child
}

void PtySession::signal(int number) { kill(child_, number); }

// Returns the raw waitpid status, to be read with WIFEXITED and its kin, or -1 when time runs out.
// Pumping meanwhile keeps a child with much to write from blocking on a full terminal.
int PtySession::waitForExit(int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    pid_t done = waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      child_ = -1;
      return status;
    }
    if (millisecondsLeft(deadline) == 0) return -1;
    pump(20);
  }
}

}  // namespace tvx::testing
