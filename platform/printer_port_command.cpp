// A command as the printer (a spooler such as `lp -d QUEUE -o raw`): one run
// of `/bin/sh -c command` per print job, with the job on its standard input.
//
// Bytes are held until the program waits for the user. A job that moved the
// paper (a line end or a form feed) is handed over then; bytes that only set
// modes, such as the reset sequence sent before each menu, wait and go with
// the next job, so that each run gets a real job and the stream of bytes over
// all runs is the same as a file would receive.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "platform/printer_port_targets.h"

extern char** environ;

namespace tvx::printer_port {
namespace {

constexpr const char* kShell = "/bin/sh";

bool movesPaper(std::string_view bytes) {
  return bytes.find_first_of("\r\n\f") != std::string_view::npos;
}

// Waits up to `limit` for the child to end; true when it ended successfully.
// Sets `ended` when it has been reaped.
bool waitForChild(pid_t pid, std::chrono::milliseconds limit, bool& ended) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + limit;
  int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  ended = false;
  bool ok = false;
  for (;;) {
    int status = 0;
    pid_t reaped = ::waitpid(pid, &status, WNOHANG);
    if (reaped == pid) {
      ended = true;
      ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      break;
    }
    if (reaped < 0 && errno != EINTR) {
      // Someone else reaped it (SIGCHLD ignored): its result is unknown.
      ended = true;
      ok = true;
      break;
    }
    auto now = Clock::now();
    if (now >= deadline) break;
    int waitMs = static_cast<int>(std::min<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1, 100));
    if (pidfd >= 0) {
      pollfd exit{pidfd, POLLIN, 0};
      ::poll(&exit, 1, waitMs);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, 5)));
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return ok;
}

class CommandPort : public JobPort {
 public:
  CommandPort(std::string command, PortOptions options)
      : command_(std::move(command)), options_(options) {}
  ~CommandPort() override {
    // Anything not handed over by close() is handed over now rather than lost.
    if (!held_.empty()) handOver();
    reapStragglers(std::chrono::milliseconds(0));
  }

  uint8_t status() override {
    return ::access(kShell, X_OK) == 0 ? printer_status::kReady : printer_status::kNotConnected;
  }

  std::string description() const override { return "|" + command_; }

 protected:
  bool send(std::string_view bytes) override {
    held_.append(bytes);
    return true;
  }

  bool endJob() override {
    if (!movesPaper(held_)) return true;
    return handOver();
  }

  bool finish() override {
    bool ok = held_.empty() || handOver();
    reapStragglers(options_.stallLimit);
    return ok;
  }

 private:
  // One run of the command over everything held.
  bool handOver() {
    std::string job;
    job.swap(held_);
    reapStragglers(std::chrono::milliseconds(0));

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    pid_t pid = spawn(pipeFds[0]);
    ::close(pipeFds[0]);
    if (pid < 0) {
      ::close(pipeFds[1]);
      return false;
    }
    ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    WriteResult result = writeAll(pipeFds[1], job, options_.stallLimit);
    countSent(result.written);
    ::close(pipeFds[1]);

    bool ended = false;
    bool commandOk = waitForChild(pid, options_.stallLimit, ended);
    if (!ended) {
      // A command that keeps running is left to finish on its own.
      stragglers_.push_back(pid);
      commandOk = true;
    }
    return result.error == 0 && commandOk;
  }

  pid_t spawn(int inputFd) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, inputFd, STDIN_FILENO);
    // The screen lives on the terminal: a command's chatter ("request id
    // is ...") must not be written over it.
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
      if (::isatty(fd)) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
    }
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
    return error == 0 ? pid : -1;
  }

  void reapStragglers(std::chrono::milliseconds limit) {
    std::vector<pid_t> running;
    for (pid_t pid : stragglers_) {
      bool ended = false;
      waitForChild(pid, limit, ended);
      if (!ended) running.push_back(pid);
    }
    stragglers_.swap(running);
  }

  std::string command_;
  PortOptions options_;
  std::string held_;
  std::vector<pid_t> stragglers_;
};

}  // namespace

std::unique_ptr<PrinterPort> makeCommandPort(const std::string& command, PortOptions options) {
  return std::make_unique<CommandPort>(command, options);
}

}  // namespace tvx::printer_port
