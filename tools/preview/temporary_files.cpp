#include "tools/preview/temporary_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <pthread.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "tools/preview/escp_interpreter.h"

namespace tvx::preview {
namespace {

// Fixed slots, so that the signal handler reads only memory that never
// moves and is never freed; a slot is free, being filled, or holds a name.
enum SlotState : int { kFree, kFilling, kHeld };
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
constexpr size_t kSlots = kMaxPages + 64;  // a page each, and the PDF
std::array<Slot, kSlots> slots;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Files being made in some thread, and whether the run is ending: the
// handler sets the one and then waits for the other to be 0, a maker counts
// itself in and then looks at the first, so that no file is made after the
// handler has looked at the names.
std::atomic<int> making{0};
std::atomic<bool> ending{false};

sigset_t endSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

// False when no more names can be kept (far more than a job's pages).
bool rememberTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return false;
  for (Slot& slot : slots) {
    int expected = kFree;
    if (slot.state.compare_exchange_strong(expected, kFilling)) {
      std::memcpy(slot.path, path.c_str(), path.size() + 1);
      slot.state.store(kHeld);
      return true;
    }
  }
  return false;
}

void waitForMakers() {
  // Makers block the signals, so the handler never waits on its own
  // thread; the bound only keeps a stuck maker from holding the end.
  for (int tries = 0; tries < 1000 && making.load() > 0; ++tries) {
    struct timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
}

void removeAndEnd(int signal) {
  ending.store(true);
  waitForMakers();
  for (Slot& slot : slots) {
    if (slot.state.load() == kHeld) ::unlink(slot.path);
  }
  // Ended by the signal itself, so that the parent sees why.
  struct sigaction fallback{};
  fallback.sa_handler = SIG_DFL;
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

}  // namespace

void removeTemporariesOnSignals() {
  struct sigaction action{};
  action.sa_handler = removeAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kSignals) {
    struct sigaction old{};
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

int makeTemporary(std::string& pattern) {
  const sigset_t signals = endSignals();
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &signals, &before);
  making.fetch_add(1);
  int fd = -1;
  if (ending.load()) {
    errno = EINTR;
  } else {
    fd = ::mkstemp(pattern.data());
    // A name that cannot be kept (far more files than a job's pages) is
    // still a file the run can write; only a signal would leave it.
    if (fd >= 0) static_cast<void>(rememberTemporary(pattern));
  }
  making.fetch_sub(1);
  const int saved = errno;
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = saved;
  return fd;
}

void forgetTemporary(const std::string& path) {
  for (Slot& slot : slots) {
    if (slot.state.load() == kHeld && path == slot.path) {
      slot.state.store(kFree);
      return;
    }
  }
}

}  // namespace tvx::preview
