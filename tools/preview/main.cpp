// torvenix-preview: draws what TORVENIX sent to its printer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "tools/preview/escp_interpreter.h"
#include "tools/preview/options.h"
#include "tools/preview/output_file.h"
#include "tools/preview/output_files.h"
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
  const std::string failure = fd < 0 ? std::strerror(errno) : readAll(fd, bytes);
  if (!failure.empty()) {
    std::cerr << kProgram << ": cannot read " << inputName << ": " << failure << "\n";
    return 1;
  }

  PageSetup setup = pageSetupFor(*options.stock);
  setup.originX += options.offsetX;
  setup.originY += options.offsetY;
  const Interpretation job = interpretEscp(bytes, options.family, setup);
  reportSkipped(job);

  const bool pdf = outputKindOf(options.output) == OutputKind::Pdf;
  const size_t pages = job.document.pages.size();
  // The printer's bytes are never written over by their own preview.
  for (const std::string& name : pdf ? std::vector{options.output} : pngFileNames(options.output, pages)) {
    if (sameFile(fd, name)) {
      std::cerr << kProgram << ": " << name << " is the input " << inputName << "; choose another -o\n";
      return 1;
    }
  }
  if (fd != STDIN_FILENO) ::close(fd);

  const WriteResult written =
      pdf ? writePdf(job.document, *options.stock, options.output, options.outline)
          : writePngPages(job.document, *options.stock, options.dpi, options.output, options.outline);
  if (!written.ok) {
    std::cerr << kProgram << ": " << written.error << "\n";
    return 1;
  }
  if (job.pageLimitReached) {
    std::cerr << kProgram << ": the job feeds more than " << kMaxPages << " pages; the rest is not shown\n";
  }
  std::cerr << kProgram << ": " << pages << (pages == 1 ? " page" : " pages") << " written to "
            << written.files.front();
  if (written.files.size() > 1) std::cerr << " ... " << written.files.back();
  std::cerr << "\n";
  return 0;
}
