// A command as the printer (a spooler such as `lp -d QUEUE -o raw`): one run
// of `/bin/sh -c command` per print job, with the job on its standard input.
//
// Bytes are kept until the job ends. A job that moved the paper (a line end
// or a form feed) is handed over then; bytes that only set modes, such as the
// reset sequence sent before each menu, wait and go with the next job, so
// that each run gets a real job. Mode bytes still waiting at exit are no job
// and start no run. Every run's job starts with the printer reset last sent,
// so that a job never depends on the one before it.
//
// Nothing here waits for a command: runs are looked at without blocking on
// every call of the port, and a run that fails is reported then, with the
// first line of what it wrote on its standard error.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <thread>

#include "platform/posix/printer_port_targets.h"

extern char** environ;

namespace tvx::printer_port {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kShell = "/bin/sh";
// What is kept of a run's standard error; the rest is read and dropped so
// that a chatty command never blocks on a full pipe.
constexpr size_t kKeptErrorBytes = 4096;
constexpr std::chrono::milliseconds kExitPoll{20};
// How long a run that stopped reading is given to end and say why.
constexpr std::chrono::milliseconds kReasonWait{200};

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The first non-empty line of a command's error text.
std::string firstLine(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) return line;
    start = end + 1;
  }
  return "";
}

// One run of the command.
struct Run {
  pid_t pid = -1;
  int errorFd = -1;   // read end of its standard error
  std::string errorText;
  bool jobFailed = false;  // its job already failed while being written
  bool cancelled = false;  // stopped because the user cancelled the job
};

class CommandPort : public JobPort {
 public:
  explicit CommandPort(std::string command) : command_(std::move(command)) {}
  ~CommandPort() override {
    closeInput();
    for (Run& run : runs_)
      if (run.errorFd >= 0) ::close(run.errorFd);
  }

  uint8_t status() override {
    tend();
    return ::access(kShell, X_OK) == 0 ? printer_status::kReady : printer_status::kNotConnected;
  }

  std::string description() const override { return "|" + command_; }

  bool jobsUnsettled() override {
    tend();
    return !runs_.empty();
  }

 protected:
  void take(std::string_view bytes) override {
    if (job_.empty()) job_ = jobStart(bytes);
    job_.append(bytes);
  }

  int outputFd(std::string& reason) override {
    if (inputFd_ < 0) reason = "the command is not running";
    return inputFd_;
  }

  // The job ends: a job that moves paper starts a run and goes to its input
  // from the port's held bytes; once they are all out the input is closed,
  // which ends the job for the command.
  bool endJob(std::string& reason) override {
    if (inputFd_ >= 0) {
      closeInput();
      return true;
    }
    if (!movesPaper(job_)) return true;
    if (!startRun(reason)) {
      job_.clear();
      return false;
    }
    hold(job_);
    job_.clear();
    return true;
  }

  // The run stopped reading: it has mostly ended already, and what it said
  // is a better reason than "Broken pipe", so it gets a moment to end.
  std::string outputFailed(int error) override {
    std::string reason = std::strerror(error);
    if (runs_.empty() || inputFd_ < 0) return reason;
    closeInput();
    Run& run = runs_.back();
    run.jobFailed = true;
    pid_t pid = run.pid;
    failedRunReason_.clear();
    for (auto end = Clock::now() + kReasonWait; Clock::now() < end;
         std::this_thread::sleep_for(kExitPoll / 4)) {
      tend();
      if (std::none_of(runs_.begin(), runs_.end(), [pid](const Run& r) { return r.pid == pid; })) break;
    }
    return failedRunReason_.empty() ? reason : failedRunReason_;
  }

  void dropJob() override {
    job_.clear();
    if (inputFd_ >= 0 && !runs_.empty()) {
      // A half-written job must not print: the run is stopped before it
      // sees the end of its input.
      Run& run = runs_.back();
      if (!run.jobFailed) {
        run.cancelled = true;
        ::kill(run.pid, SIGTERM);
      }
    }
    closeInput();
  }

  int heldOutputFd() const override { return inputFd_; }

  // Every run's error output is read as it comes, so that a command that
  // writes much there before it reads its job never blocks on it; a run
  // whose error output has closed is reaped soon after.
  void addWaits(PortWaits& waits) const override {
    for (const Run& run : runs_) {
      if (run.errorFd >= 0) waits.watches.push_back({run.errorFd, false});
      else waits.lookAgainWithin(static_cast<int>(kExitPoll.count()));
    }
  }

  void tend() override {
    for (auto run = runs_.begin(); run != runs_.end();) {
      if (collect(*run)) run = runs_.erase(run);
      else ++run;
    }
  }

  void finish(Clock::time_point deadline, std::vector<std::string>& leftBehind) override {
    job_.clear();  // mode bytes only: no job
    closeInput();
    for (;;) {
      tend();
      if (runs_.empty()) return;
      if (Clock::now() >= deadline) break;
      std::this_thread::sleep_for(kExitPoll);
    }
    leftBehind.push_back("'" + command_ + "' still running, left to finish on its own");
    for (Run& run : runs_) {
      if (run.errorFd >= 0) ::close(run.errorFd);
      run.errorFd = -1;
    }
    runs_.clear();
  }

 private:
  // Reads what the run wrote on its standard error and reaps it if it
  // ended; true when it ended (and was reported if it failed).
  bool collect(Run& run) {
    readErrors(run);
    int status = 0;
    pid_t reaped = ::waitpid(run.pid, &status, WNOHANG);
    if (reaped == 0) return false;
    readErrors(run);
    if (run.errorFd >= 0) ::close(run.errorFd);
    run.errorFd = -1;
    // reaped < 0: someone else reaped it (SIGCHLD ignored), result unknown.
    bool ok = reaped < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (ok || run.cancelled) return true;
    std::string reason = firstLine(run.errorText);
    if (reason.empty()) {
      reason = WIFEXITED(status)
                   ? "'" + command_ + "' ended with status " + std::to_string(WEXITSTATUS(status))
                   : "'" + command_ + "' was killed by signal " + std::to_string(WTERMSIG(status));
    }
    if (run.jobFailed) {
      failedRunReason_ = reason;
      betterReason(reason);
    } else if (inputFd_ >= 0 && &run == &runs_.back()) {
      // It ended while its job was still being written (reaped before the
      // write that would have met the closed pipe): that job failed, and for
      // the reason the run gave. Marked first, so that dropping the job does
      // not signal a process already reaped.
      run.jobFailed = true;
      currentJobFailed(reason);
    } else {
      lateFailure(reason);
    }
    return true;
  }

  void readErrors(Run& run) {
    char buffer[1024];
    while (run.errorFd >= 0) {
      ssize_t n = ::read(run.errorFd, buffer, sizeof buffer);
      if (n > 0) {
        size_t room = kKeptErrorBytes - std::min(kKeptErrorBytes, run.errorText.size());
        run.errorText.append(buffer, std::min(room, static_cast<size_t>(n)));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) {
        ::close(run.errorFd);
        run.errorFd = -1;
      }
      break;
    }
  }

  bool startRun(std::string& reason) {
    int input[2];
    int errors[2];
    if (::pipe2(input, O_CLOEXEC) != 0) {
      reason = std::strerror(errno);
      return false;
    }
    if (::pipe2(errors, O_CLOEXEC) != 0) {
      reason = std::strerror(errno);
      ::close(input[0]);
      ::close(input[1]);
      return false;
    }
    pid_t pid = spawn(input[0], errors[1], reason);
    ::close(input[0]);
    ::close(errors[1]);
    if (pid < 0) {
      ::close(input[1]);
      ::close(errors[0]);
      return false;
    }
    setNonBlocking(input[1]);
    setNonBlocking(errors[0]);
    inputFd_ = input[1];
    Run run;
    run.pid = pid;
    run.errorFd = errors[0];
    runs_.push_back(run);
    return true;
  }

  pid_t spawn(int inputFd, int errorFd, std::string& reason) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    // The screen lives on the terminal: a command's chatter ("request id
    // is ...") must not be written over it.
    if (::isatty(STDOUT_FILENO))
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The program ignores SIGPIPE and SIGXFSZ and may block signals; the
    // command starts with the ordinary dispositions and mask.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::string shellName = "sh";
    std::string dashC = "-c";
    char* argv[] = {shellName.data(), dashC.data(), command_.data(), nullptr};
    pid_t pid = -1;
    int error = ::posix_spawn(&pid, kShell, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
      reason = std::string("cannot run ") + kShell + ": " + std::strerror(error);
      return -1;
    }
    return pid;
  }

  void closeInput() {
    if (inputFd_ >= 0) ::close(inputFd_);
    inputFd_ = -1;
  }

  std::string command_;
  std::string job_;   // the job being built
  int inputFd_ = -1;  // the input of the run being fed
  std::list<Run> runs_;
  std::string failedRunReason_;  // what the run whose job failed said
};

}  // namespace

std::unique_ptr<PrinterPort> makeCommandPort(const std::string& command) {
  return std::make_unique<CommandPort>(command);
}

}  // namespace tvx::printer_port
