// The job bookkeeping shared by every target, and the writer that hands held
// bytes on without ever blocking.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/posix/port_watches.h"
#include "platform/posix/printer_port_targets.h"

namespace tvx::printer_port {
namespace {

using Clock = std::chrono::steady_clock;

// Some drivers (the parallel port among them) have no poll of their own and
// always report "writable"; a pause keeps a wait on those from spinning.
constexpr std::chrono::milliseconds kBusyDriverPause{10};
// How often such a driver is tried while the program waits for the user.
constexpr std::chrono::milliseconds kStuckDriverLook{100};

}  // namespace

bool movesPaper(std::string_view bytes) { return bytes.find_first_of("\r\n\f") != std::string_view::npos; }

void JobPort::write(std::string_view bytes) {
  tend();
  if (bytes.empty()) return;
  // A job counts once it moves the paper, also when it failed before and
  // its bytes are dropped: a failed job is a job.
  if (!jobMovesPaper_ && movesPaper(bytes)) {
    jobMovesPaper_ = true;
    ++totals_.jobs;
    if (jobFailed_) ++totals_.failedJobs;
  }
  if (dropping_) return;
  take(bytes);
  if (held_.empty()) return;
  std::string reason;
  int fd = outputFd(reason);
  if (fd < 0) {
    fail(reason);
    return;
  }
  pushHeld(fd);
}

bool JobPort::pump(std::chrono::milliseconds wait) {
  tend();
  if (held_.empty()) {
    waitForNews(wait);
    return false;
  }
  std::string reason;
  int fd = outputFd(reason);
  if (fd < 0) {
    fail(reason);
    return false;
  }
  pollfd waiting{fd, POLLOUT, 0};
  int ready = ::poll(&waiting, 1, static_cast<int>(wait.count()));
  bool progress = pushHeld(fd);
  writableButStuck_ = !progress && ready > 0 && !held_.empty();
  if (writableButStuck_) std::this_thread::sleep_for(std::min(wait, kBusyDriverPause));
  return progress;
}

PortWaits JobPort::waits() {
  PortWaits waits;
  if (!held_.empty()) {
    const int fd = heldOutputFd();
    // A driver that always reports writable is looked at again after a
    // pause instead, so that the wait does not spin on it.
    if (fd >= 0 && !writableButStuck_) waits.watches.push_back({fd, true});
    else waits.lookAgainWithin(static_cast<int>(kStuckDriverLook.count()));
  }
  addWaits(waits);
  return waits;
}

// Nothing is held: waits at most `wait` for what tend() looks after.
void JobPort::waitForNews(std::chrono::milliseconds wait) {
  if (wait.count() <= 0) return;
  const PortWaits news = waits();
  if (news.watches.empty() && news.timeoutMs < 0) return;
  std::vector<pollfd> watched;
  addPortWatches(watched, news);
  int timeout = static_cast<int>(wait.count());
  if (news.timeoutMs >= 0) timeout = std::min(timeout, news.timeoutMs);
  ::poll(watched.data(), watched.size(), timeout);
  tend();
}

bool JobPort::pushHeld(int fd) {
  size_t written = 0;
  while (written < held_.size()) {
    ssize_t n = ::write(fd, held_.data() + written, held_.size() - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    int error = n < 0 ? errno : EIO;
    held_.erase(0, written);
    totals_.bytes += written;
    fail(outputFailed(error));
    return written > 0;
  }
  held_.erase(0, written);
  totals_.bytes += written;
  endIfDue();
  return written > 0;
}

std::string JobPort::outputFailed(int error) { return std::strerror(error); }

void JobPort::cancelJob() {
  held_.clear();
  dropJob();
  boundaryDue_ = false;
  fail("cancelled", true);
}

void JobPort::jobBoundary() {
  tend();
  boundaryDue_ = true;
  if (dropping_ && held_.empty()) {
    // The failed job ends here; the next bytes start a new one.
    dropping_ = false;
    boundaryDue_ = false;
    jobMovesPaper_ = false;
    jobFailed_ = false;
    return;
  }
  endIfDue();
}

// A job ends once all of it went out; until then its end waits.
void JobPort::endIfDue() {
  if (!boundaryDue_ || !held_.empty()) return;
  boundaryDue_ = false;
  std::string reason;
  if (!endJob(reason)) {
    fail(reason);
  } else if (!held_.empty()) {
    // The target handed the job to a new output (a command run): it goes
    // out from there, and this job ends when that is done.
    boundaryDue_ = true;
    int fd = outputFd(reason);
    if (fd >= 0) pushHeld(fd);
    return;
  }
  jobMovesPaper_ = false;
  jobFailed_ = false;
  dropping_ = false;
}

bool JobPort::takeWriteFailure() {
  tend();
  bool failed = failureToReport_;
  failureToReport_ = false;
  return failed;
}

void JobPort::fail(const std::string& reason, bool cancelled) {
  held_.clear();
  if (!cancelled) dropJob();
  dropping_ = true;
  failureToReport_ = true;
  lastFailure_ = {cancelled, reason, !jobMovesPaper_ && !cancelled};
  if (!jobFailed_) {
    // Bytes that never move the paper (a reset) are no job; they are
    // counted when the job they begin does.
    jobFailed_ = true;
    if (jobMovesPaper_) ++totals_.failedJobs;
    totals_.lastReason = reason;
  }
}

void JobPort::lateFailure(const std::string& reason) {
  failureToReport_ = true;
  lastFailure_ = {false, reason, false};
  ++totals_.failedJobs;
  totals_.lastReason = reason;
}

void JobPort::betterReason(const std::string& reason) {
  if (reason.empty() || lastFailure_.cancelled) return;
  lastFailure_.reason = reason;
  totals_.lastReason = reason;
}

bool JobPort::drainUntil(Clock::time_point deadline) {
  while (!held_.empty()) {
    auto now = Clock::now();
    if (now >= deadline) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    pump(std::min(left + std::chrono::milliseconds(1), std::chrono::milliseconds(50)));
  }
  return true;
}

void JobPort::close(std::chrono::milliseconds grace) {
  auto deadline = Clock::now() + grace;
  jobBoundary();
  if (!drainUntil(deadline)) {
    totals_.leftBehind.push_back(std::to_string(held_.size()) + " bytes the printer did not take");
    held_.clear();
    dropJob();
  }
  finish(deadline, totals_.leftBehind);
  dropping_ = false;
}

}  // namespace tvx::printer_port
