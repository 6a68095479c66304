#include "tools/preview/temporary_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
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

void removeAndEnd(int signal) {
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

void forgetTemporary(const std::string& path) {
  for (Slot& slot : slots) {
    if (slot.state.load() == kHeld && path == slot.path) {
      slot.state.store(kFree);
      return;
    }
  }
}

}  // namespace tvx::preview
