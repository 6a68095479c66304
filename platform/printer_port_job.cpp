// The job bookkeeping shared by every target, and the stall-safe writer.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/printer_port_targets.h"

namespace tvx::printer_port {

void JobPort::write(std::string_view bytes) {
  if (dropping_ || bytes.empty()) return;
  if (!send(bytes)) fail();
}

void JobPort::jobBoundary() {
  if (!endJob()) failureToReport_ = true;
  dropping_ = false;
}

bool JobPort::takeWriteFailure() {
  bool failed = failureToReport_;
  failureToReport_ = false;
  return failed;
}

void JobPort::close() {
  if (!finish()) failureToReport_ = true;
  dropping_ = false;
}

void JobPort::fail() {
  dropping_ = true;
  failureToReport_ = true;
}

WriteResult writeAll(int fd, std::string_view bytes, std::chrono::milliseconds stallLimit) {
  using Clock = std::chrono::steady_clock;
  WriteResult result;
  auto deadline = Clock::now() + stallLimit;
  bool waitedWithoutProgress = false;
  while (result.written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + result.written, bytes.size() - result.written);
    if (n > 0) {
      result.written += static_cast<size_t>(n);
      deadline = Clock::now() + stallLimit;
      waitedWithoutProgress = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      result.error = errno;
      return result;
    }
    // Nothing could be written: wait until the descriptor takes more.
    auto now = Clock::now();
    if (now >= deadline) {
      result.error = ETIMEDOUT;
      return result;
    }
    // Some drivers (the parallel port among them) have no poll of their own
    // and always report "writable"; a short sleep keeps those from spinning.
    if (waitedWithoutProgress) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    pollfd waiting{fd, POLLOUT, 0};
    ::poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count() + 1, 100)));
    waitedWithoutProgress = true;
  }
  return result;
}

}  // namespace tvx::printer_port
