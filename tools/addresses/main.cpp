// torvenix-addresses: address books into mailing-list entry files and back.
#include <iostream>

#include "tools/addresses/export_command.h"
#include "tools/addresses/import_command.h"
#include "tools/addresses/options.h"

int main(int argc, char** argv) {
  using namespace tvx::addresses;
  std::ios::sync_with_stdio(false);
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::cerr << "torvenix-addresses: " << error << "\nTry 'torvenix-addresses --help'.\n";
    return kExitFailure;
  }
  switch (options.command) {
    case Command::kHelp: std::cout << helpText(); return kExitOk;
    case Command::kVersion: std::cout << versionText(); return kExitOk;
    case Command::kImport: return runImport(options, std::cout, std::cerr);
    case Command::kExport: return runExport(options, std::cout, std::cerr);
    case Command::kNone: break;
  }
  return kExitFailure;
}
