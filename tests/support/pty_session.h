#pragma once
// Runs a RealMachine in a child process whose controlling terminal is a new
// pseudo-terminal, so the tests can type raw bytes at it, read every byte
// it sends to the terminal, resize it and signal it. The child reports what
// it saw as text lines on a pipe.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/posix/terminal/real_machine.h"

namespace tvx::testing {

struct PtyOptions {
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";
  int rows = 25;
  int columns = 80;
};

class PtySession {
 public:
  // `body` runs in the child with the machine and a function that sends a
  // report line to the parent. The child gives the terminal back and ends
  // when the body returns; an EndRequested reaching the top is reported as
  // "end <signal>".
  using Report = std::function<void(const std::string&)>;
  using Body = std::function<void(terminal::RealMachine&, const Report&)>;

  PtySession(const PtyOptions& options, Body body);
  ~PtySession();

  void type(const std::string& bytes);
  // The next report line, or nothing within the time.
  std::optional<std::string> nextReport(int timeoutMs = 3000);
  // Every byte the child wrote to the terminal since the last call, waiting
  // until it has been quiet for `quietMs`.
  std::string takeOutput(int quietMs = 150);
  void resize(int rows, int columns);
  void signal(int number);
  // Waits for the child to end; its wait status.
  int waitForExit(int timeoutMs = 5000);

 private:
  void pump(int timeoutMs);

  pid_t child_ = -1;
  int master_ = -1;
  int reports_ = -1;
  std::string output_;
  std::string reportBuffer_;
  bool reportsClosed_ = false;
};

}  // namespace tvx::testing
