// Runs one command under an address-space limit (as `ulimit -v` sets it) and
// tells how it ended, its peak resident memory and its time:
//   run_limited REPORT KILOBYTES COMMAND [ARGUMENT...]
// writes to the file REPORT "exit STATUS" or "signal NUMBER", then
// "peak_kb N" and "seconds S", a line each. Standard input, output and
// error are the command's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_limited REPORT KILOBYTES COMMAND [ARGUMENT...]\n");
    return 2;
  }
  const rlim_t bytes = static_cast<rlim_t>(std::strtoull(argv[2], nullptr, 10)) * 1024;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return 2;
  if (child == 0) {
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    ::execvp(argv[3], argv + 3);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return 2;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr) return 2;
  if (WIFSIGNALED(status)) std::fprintf(report, "signal %d\n", WTERMSIG(status));
  else std::fprintf(report, "exit %d\n", WEXITSTATUS(status));
  std::fprintf(report, "peak_kb %ld\nseconds %.3f\n", usage.ru_maxrss, seconds);
  return std::fclose(report) == 0 ? 0 : 2;
}
