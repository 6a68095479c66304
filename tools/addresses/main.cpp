// torvenix-addresses: address books into mailing-list entry files and back.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <new>
#include <string>

#include "tools/addresses/export_command.h"
#include "tools/addresses/import_command.h"
#include "tools/addresses/options.h"

namespace {

using namespace tvx::addresses;

int runCommand(const Options& options) {
  switch (options.command) {
    case Command::kHelp: std::cout << helpText(); return kExitOk;
    case Command::kVersion: std::cout << versionText(); return kExitOk;
    case Command::kImport: return runImport(options, std::cout, std::cerr);
    case Command::kExport: return runExport(options, std::cout, std::cerr);
    case Command::kNone: break;
  }
  return kExitFailure;
}

// Told without taking more memory than the text: whatever the command had
// begun is undone by then (an import's files removed).
void tellOutOfMemory(bool importing) {
  static char text[256];
  rlimit limit{};
  int length = 0;
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    length =
        std::snprintf(text, sizeof text,
                      "torvenix-addresses: out of memory: the address-space limit (ulimit -v) is %llu KB\n",
                      static_cast<unsigned long long>(limit.rlim_cur / 1024));
  else length = std::snprintf(text, sizeof text, "torvenix-addresses: out of memory\n");
  std::cout.flush();
  ssize_t ignored = ::write(STDERR_FILENO, text, static_cast<size_t>(length));
  if (importing) ignored = ::write(STDERR_FILENO, "Nothing was written.\n", 21);
  static_cast<void>(ignored);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A file size limit makes a write fail (EFBIG), told as such, instead of
  // ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  Options options;
  std::string error;
  try {
    if (!parseOptions(argc, argv, options, error)) {
      std::cerr << "torvenix-addresses: " << error << "\nTry 'torvenix-addresses --help'.\n";
      return kExitFailure;
    }
    return runCommand(options);
  } catch (const std::bad_alloc&) {
    tellOutOfMemory(options.command == Command::kImport);
    return kExitFailure;
  }
}
