#pragma once
// Requests to the CUPS scheduler made off the screen's thread: a scheduler
// that is stopped or slow holds up only this worker, never the keyboard, and
// the program can end whatever it does. Each request runs on the worker in
// the order posted; a descriptor becomes readable whenever one has finished.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/posix/cups_library.h"

namespace tvx::printer_port {

class CupsWorker {
 public:
  using Request = std::function<void(const CupsLibrary&)>;

  // Starts the worker thread; started() tells whether it could.
  explicit CupsWorker(const CupsLibrary& cups);
  // Does not wait for a request that is still running: the worker is left
  // to end with the process.
  ~CupsWorker();
  CupsWorker(const CupsWorker&) = delete;
  CupsWorker& operator=(const CupsWorker&) = delete;

  bool started() const { return started_; }

  // Queues a request; returns its number (numbers grow by one).
  uint64_t post(Request request);
  // Waits at most `limit` until request `number` has finished; true when it has.
  bool waitFor(uint64_t number, std::chrono::milliseconds limit);
  bool finished(uint64_t number) const;
  // True while requests are queued or running.
  bool busy() const;

  // Readable once a request has finished; drain() empties it.
  int wakeDescriptor() const;
  void drain();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  bool started_ = false;
};

}  // namespace tvx::printer_port
