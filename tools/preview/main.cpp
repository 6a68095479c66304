// torvenix-preview: draws what TORVENIX sent to its printer.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <vector>

#include "tools/preview/escp_interpreter.h"
#include "tools/preview/options.h"
#include "tools/preview/output_file.h"
#include "tools/preview/output_files.h"
#include "tools/preview/temporary_files.h"
#include "torvenix/version.h"

// fontconfig keeps its font patterns in caches that live until the process
// ends; under LeakSanitizer they would be reported as leaks of every run.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using namespace tvx::preview;

constexpr const char* kProgram = "torvenix-preview";
constexpr size_t kMaxReportedLines = 100;

// Reads all of `fd`; on failure returns the reason.
std::string readAll(int fd, std::vector<uint8_t>& bytes) {
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return "";
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

// What ran out when an allocation failed: the address-space limit where one
// is set (ulimit -v), else the machine's memory.
std::string memoryLimitText() {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    return "out of memory: the address-space limit (ulimit -v " + std::to_string(limit.rlim_cur / 1024) +
           " KB) is reached";
  }
  return "out of memory";
}

int tellOutcome(const Interpretation& job, const WriteResult& written, const std::string& limit) {
  if (!written.ok) std::cerr << kProgram << ": " << written.error << "\n";
  if (job.pageLimitReached) {
    std::cerr << kProgram << ": the job feeds more than " << kMaxPages << " pages; the rest is not shown\n";
  }
  if (!limit.empty()) std::cerr << kProgram << ": " << limit << "; the job is shown up to there\n";
  if (!written.files.empty()) {
    const size_t pages = written.pages;
    std::cerr << kProgram << ": " << pages << (pages == 1 ? " page" : " pages") << " written to "
              << written.files.front();
    if (written.files.size() > 1) std::cerr << " ... " << written.files.back();
    std::cerr << "\n";
  }
  return written.ok && limit.empty() ? 0 : 1;
}

void reportSkipped(const Interpretation& job) {
  for (size_t i = 0; i < job.diagnostics.size() && i < kMaxReportedLines; ++i) {
    std::cerr << kProgram << ": byte " << job.diagnostics[i].offset << ": " << job.diagnostics[i].message
              << "\n";
  }
  if (job.skippedCommands > kMaxReportedLines) {
    std::cerr << kProgram << ": ... and " << job.skippedCommands - kMaxReportedLines << " more\n";
  }
  if (job.skippedCommands > 0) {
    std::cerr << kProgram << ": " << job.skippedCommands << " command"
              << (job.skippedCommands == 1 ? "" : "s") << " skipped\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  Options options;
  std::string error;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  switch (parseOptions(arguments, options, error)) {
    case ParseOutcome::Help: std::cout << helpText(); return 0;
    case ParseOutcome::Version: std::cout << kProgram << " " << tvx::kVersion << "\n"; return 0;
    case ParseOutcome::Error:
      std::cerr << kProgram << ": " << error << "\nTry '" << kProgram << " --help'.\n";
      return 2;
    case ParseOutcome::Run: break;
  }

  const bool fromStdin = options.input.empty() || options.input == "-";
  const std::string inputName = fromStdin ? "standard input" : options.input;
  const int fd = fromStdin ? STDIN_FILENO : ::open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<uint8_t> bytes;
  std::string failure;
  try {
    failure = fd < 0 ? std::strerror(errno) : readAll(fd, bytes);
  } catch (const std::bad_alloc&) {
    failure = memoryLimitText();
  }
  if (!failure.empty()) {
    std::cerr << kProgram << ": cannot read " << inputName << ": " << failure << "\n";
    return 1;
  }

  PageSetup setup = pageSetupFor(*options.stock);
  setup.originX += options.offsetX;
  setup.originY += options.offsetY;

  const bool pdf = outputKindOf(options.output) == OutputKind::Pdf;
  // The printer's bytes are never written over by their own preview (the
  // PNG names are known only at the end, and checked then).
  if (pdf && sameFile(fd, options.output)) {
    std::cerr << kProgram << ": " << options.output << " is the input " << inputName
              << "; choose another -o\n";
    return 1;
  }
  removeTemporariesOnSignals();
  WriteOptions writing;
  writing.outline = options.outline;
  writing.inputFd = fd;
  writing.inputName = inputName;
  const std::unique_ptr<PageWriter> writer =
      pdf ? pdfWriter(*options.stock, options.output, writing)
          : pngWriter(*options.stock, options.dpi, options.output, writing);
  Interpretation job;
  std::string limit;
  try {
    job = interpretEscp(bytes, options.family, setup, *writer);
    limit = job.limit;
  } catch (const std::bad_alloc&) {
    limit = memoryLimitText();
  }
  const WriteResult written = writer->finish();
  if (fd != STDIN_FILENO) ::close(fd);
  reportSkipped(job);
  return tellOutcome(job, written, limit);
}