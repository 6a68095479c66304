// torvenix-preview: draws what TORVENIX sent to its printer.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "tools/preview/escp_interpreter.h"
#include "tools/preview/options.h"
#include "tools/preview/output_files.h"

// fontconfig keeps its font patterns in caches that live until the process
// ends; under LeakSanitizer they would be reported as leaks of every run.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

constexpr const char* kProgram = "torvenix-preview";
constexpr size_t kMaxReportedLines = 100;

bool readInput(const std::string& name, std::vector<uint8_t>& bytes) {
  if (name.empty() || name == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tvx::preview;
  std::ios::sync_with_stdio(false);
  Options options;
  std::string error;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  switch (parseOptions(arguments, options, error)) {
    case ParseOutcome::Help: std::cout << helpText(); return 0;
    case ParseOutcome::Error:
      std::cerr << kProgram << ": " << error << "\nTry '" << kProgram << " --help'.\n";
      return 2;
    case ParseOutcome::Run: break;
  }

  std::vector<uint8_t> bytes;
  if (!readInput(options.input, bytes)) {
    std::cerr << kProgram << ": cannot read " << options.input << "\n";
    return 1;
  }
  const Interpretation job = interpretEscp(bytes, options.family, pageSetupFor(*options.stock));
  for (size_t i = 0; i < job.diagnostics.size() && i < kMaxReportedLines; ++i) {
    std::cerr << kProgram << ": byte " << job.diagnostics[i].offset << ": "
              << job.diagnostics[i].message << "\n";
  }
  if (job.skippedCommands > kMaxReportedLines) {
    std::cerr << kProgram << ": ... and " << job.skippedCommands - kMaxReportedLines
              << " more\n";
  }
  if (job.skippedCommands > 0) {
    std::cerr << kProgram << ": " << job.skippedCommands << " command"
              << (job.skippedCommands == 1 ? "" : "s") << " skipped\n";
  }

  const WriteResult written =
      outputKindOf(options.output) == OutputKind::Pdf
          ? writePdf(job.document, *options.stock, options.output)
          : writePngPages(job.document, *options.stock, options.dpi, options.output);
  if (!written.ok) {
    std::cerr << kProgram << ": " << written.error << "\n";
    return 1;
  }
  const size_t pages = job.document.pages.size();
  std::cerr << kProgram << ": " << pages << (pages == 1 ? " page" : " pages") << " written to "
            << written.files.front();
  if (written.files.size() > 1) std::cerr << " ... " << written.files.back();
  std::cerr << "\n";
  return 0;
}
