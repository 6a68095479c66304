#include "platform/posix/terminal/terminal_signals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace tvx::terminal::signals {
namespace {

int wakePipe[2] = {-1, -1};
volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t stopPending = 0;

// Every signal whose default action ends the process, other than those of
// a faulting instruction: each asks for an orderly end, so that the
// terminal is given back before the process goes.
constexpr int kEndRequests[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,
                                SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGSTKFLT, SIGIO};
// The signals of a faulting instruction (or of abort): the program cannot
// go on, so the handler puts the terminal back before the default action.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The emergency restore lives in fixed storage: a handler may not allocate.
std::atomic<bool> armed{false};
int restoreFd = -1;
termios restoreMode{};
char restoreBytes[512];
size_t restoreLength = 0;

void wake() {
  if (wakePipe[1] < 0) return;
  int saved = errno;
  char byte = 1;
  ssize_t ignored = write(wakePipe[1], &byte, 1);  // a full pipe is awake already
  (void)ignored;
  errno = saved;
}

void onEndRequest(int signal) {
  if (endSignal != 0) {
    // Asked twice: the program did not get back to its keyboard wait.
    emergencyRestore();
    std::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  endSignal = signal;
  wake();
}

void onResize(int) {
  resizePending = 1;
  wake();
}

void onStop(int) {
  stopPending = 1;
  wake();
}

void onFatal(int signal) {
  emergencyRestore();
  std::signal(signal, SIG_DFL);
  raise(signal);
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns to look at the request
  sigaction(signal, &action, nullptr);
}

}  // namespace

void install() {
  if (wakePipe[0] >= 0) return;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
  for (int signal : kEndRequests) setHandler(signal, onEndRequest);
  // The real-time signals end the process by default too.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) setHandler(signal, onEndRequest);
  setHandler(SIGWINCH, onResize);
  setHandler(SIGTSTP, onStop);
  for (int signal : kFatalSignals) setHandler(signal, onFatal);
  std::signal(SIGPIPE, SIG_IGN);
  // A file size limit makes the write fail with EFBIG, told as a disk error
  // or a printer failure, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

int wakeDescriptor() { return wakePipe[0]; }

void drainWake() {
  if (wakePipe[0] < 0) return;
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

int endRequest() { return endSignal; }

bool takeStop() {
  if (!stopPending) return false;
  stopPending = 0;
  return true;
}

void stopNow() {
  struct sigaction previous{};
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &previous);
  raise(SIGTSTP);  // the process stops here until it is continued
  sigaction(SIGTSTP, &previous, nullptr);
}

bool takeResize() {
  if (!resizePending) return false;
  resizePending = 0;
  return true;
}

void armEmergencyRestore(int terminalFd, const termios& original, const std::string& bytes) {
  armed = false;
  restoreFd = terminalFd;
  restoreMode = original;
  restoreLength = std::min(bytes.size(), sizeof restoreBytes);
  std::memcpy(restoreBytes, bytes.data(), restoreLength);
  armed = true;
}

void disarmEmergencyRestore() { armed = false; }

void emergencyRestore() {
  if (!armed.exchange(false)) return;
  size_t done = 0;
  while (done < restoreLength) {
    ssize_t n = write(restoreFd, restoreBytes + done, restoreLength - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the terminal is gone (hang-up): nothing more to put back
    }
  }
  tcsetattr(restoreFd, TCSANOW, &restoreMode);
}

}  // namespace tvx::terminal::signals
