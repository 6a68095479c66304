#pragma once
// A real CUPS scheduler of the test's own: cupsd from the system, run in the
// foreground over a temporary directory, listening only on a socket there,
// with queues whose device is a small backend that appends each job to a
// file (or, for a device named "jam", fails as a jammed printer does).
// libcups in this process is pointed at it; the scheduler is stopped and
// its directory removed when the test ends.
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/temp_directory.h"

extern char** environ;

namespace tvx::testing {

inline constexpr char kCupsd[] = "/usr/sbin/cupsd";
inline constexpr char kCupsBackendName[] = "tvxout";

class CupsServer {
 public:
  CupsServer() {
    for (const char* sub : {"root", "spool", "spool/tmp", "cache", "state", "log", "bin", "bin/backend"})
      dir_.makeDirectory(sub);
    dir_.write(
        "cupsd.conf",
        "Listen " + socket() +
            "\nLogLevel warn\nWebInterface No\nBrowsing No\n" "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    dir_.write("cups-files.conf", "ServerRoot " + (dir_ / "root") + "\nRequestRoot " + (dir_ / "spool") +
                                      "\nTempDir " + (dir_ / "spool/tmp") + "\nCacheDir " + (dir_ / "cache") +
                                      "\nStateDir " + (dir_ / "state") + "\nErrorLog " +
                                      (dir_ / "log/error_log") + "\nAccessLog " + (dir_ / "log/access_log") +
                                      "\nPageLog " + (dir_ / "log/page_log") + "\nServerBin " +
                                      (dir_ / "bin") + "\n");
    std::filesystem::create_symlink("/usr/lib/cups/daemon", dir_ / "bin/daemon");
    std::filesystem::create_symlink("/usr/lib/cups/filter", dir_ / "bin/filter");
    // Owned by root and private: CUPS runs such a backend as root, so it
    // may write the test's files.
    const std::string backend = dir_ / (std::string("bin/backend/") + kCupsBackendName);
    dir_.write(std::string("bin/backend/") + kCupsBackendName,
               "#!/bin/sh\n"
               "[ $# -eq 0 ] && { echo 'direct tvxout \"Unknown\" \"test output\"'; exit 0; }\n"
               "out=\"${DEVICE_URI#tvxout:}\"\n"
               "case \"$out\" in *jam*) echo 'ERROR: the label printer jammed' >&2; exit 1;; esac\n"
               "if [ -n \"$6\" ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n");
    ::chmod(backend.c_str(), 0700);

    std::string config = dir_ / "cupsd.conf";
    std::string files = dir_ / "cups-files.conf";
    char* argv[] = {const_cast<char*>(kCupsd),
                    const_cast<char*>("-f"),
                    const_cast<char*>("-c"),
                    config.data(),
                    const_cast<char*>("-s"),
                    files.data(),
                    nullptr};
    if (::posix_spawn(&pid_, kCupsd, nullptr, nullptr, argv, environ) != 0) {
      pid_ = -1;
      ADD_FAILURE() << kCupsd << " could not be started (scripts/install-deps.sh --tests installs cups)";
      return;
    }
    // libcups keeps the server it found first: told afresh for each server.
    ::setenv("CUPS_SERVER", socket().c_str(), 1);
    cupsSetServer(socket().c_str());
    for (int wait = 0; wait < 200 && !std::filesystem::exists(socket()); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(std::filesystem::exists(socket())) << "cupsd did not start";
  }
  ~CupsServer() {
    cupsSetServer(nullptr);
    if (pid_ > 0) {
      ::kill(pid_, SIGCONT);
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  std::string socket() const { return dir_ / "cups.sock"; }
  // Sends the scheduler a signal (SIGSTOP: a scheduler that hangs).
  void signal(int number) const {
    if (pid_ > 0) ::kill(pid_, number);
  }
  // The file a queue's jobs arrive in.
  std::string output(const std::string& queue) const { return dir_ / (queue + ".out"); }
  std::string read(const std::string& queue) const { return dir_.read(queue + ".out"); }

  // Runs a CUPS administration command (lpadmin, cupsdisable, ...) on this
  // server; true when it succeeded.
  bool admin(const std::string& command) const {
    std::string line = command + " -h '" + socket() + "' >/dev/null 2>&1";
    // The -h option goes after the program name.
    size_t space = command.find(' ');
    if (space != std::string::npos)
      line = command.substr(0, space) + " -h '" + socket() + "'" + command.substr(space) + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
  }
  // A raw queue whose jobs go to output(queue); "jam" fails every job.
  bool addQueue(const std::string& queue) const {
    return admin("lpadmin -p " + queue + " -E -v " + kCupsBackendName + ":" + output(queue) +
                 " -o printer-error-policy=abort-job");
  }

 private:
  TempDirectory dir_;
  pid_t pid_ = -1;
};

}  // namespace tvx::testing
