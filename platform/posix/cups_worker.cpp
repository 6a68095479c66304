#include "platform/posix/cups_worker.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

namespace tvx::printer_port {

// What the worker and the port share; the worker keeps it alive while it
// runs, so that a port gone at exit leaves nothing dangling.
struct CupsWorker::Shared {
  explicit Shared(const CupsLibrary& library) : cups(library) {}

  const CupsLibrary& cups;
  mutable std::mutex lock;
  std::condition_variable changed;
  std::deque<std::pair<uint64_t, Request>> queue;
  uint64_t posted = 0;
  uint64_t done = 0;  // requests finish in order: every number up to this one
  bool stopping = false;
  int wake[2] = {-1, -1};

  void run() {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      changed.wait(held, [this] { return stopping || !queue.empty(); });
      if (stopping) return;
      auto [number, request] = std::move(queue.front());
      queue.pop_front();
      held.unlock();
      request(cups);
      held.lock();
      done = number;
      changed.notify_all();
      const char byte = 1;
      if (::write(wake[1], &byte, 1) < 0) {
        // Full: the port has not looked yet and will find it readable.
      }
    }
  }
};

CupsWorker::CupsWorker(const CupsLibrary& cups) : shared_(std::make_shared<Shared>(cups)) {
  if (::pipe2(shared_->wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // The program's signals are for the screen's thread, whose wait they wake.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    std::thread([shared = shared_] { shared->run(); }).detach();
    started_ = true;
  } catch (const std::system_error&) {
    started_ = false;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

CupsWorker::~CupsWorker() {
  {
    std::lock_guard<std::mutex> held(shared_->lock);
    shared_->stopping = true;
    shared_->queue.clear();
  }
  shared_->changed.notify_all();
  // The pipe stays open for a worker still inside a request; it goes with
  // the process.
}

uint64_t CupsWorker::post(Request request) {
  std::lock_guard<std::mutex> held(shared_->lock);
  const uint64_t number = ++shared_->posted;
  shared_->queue.emplace_back(number, std::move(request));
  shared_->changed.notify_all();
  return number;
}

bool CupsWorker::waitFor(uint64_t number, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> held(shared_->lock);
  return shared_->changed.wait_for(held, limit, [&] { return shared_->done >= number; });
}

bool CupsWorker::finished(uint64_t number) const {
  std::lock_guard<std::mutex> held(shared_->lock);
  return shared_->done >= number;
}

bool CupsWorker::busy() const {
  std::lock_guard<std::mutex> held(shared_->lock);
  return shared_->done < shared_->posted;
}

int CupsWorker::wakeDescriptor() const { return shared_->wake[0]; }

void CupsWorker::drain() {
  char buffer[64];
  while (::read(shared_->wake[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace tvx::printer_port
