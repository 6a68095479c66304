#pragma once
// The command line of torvenix-addresses.
#include <string>

#include "tools/addresses/address_lines.h"

namespace tvx::addresses {

enum class Command { kNone, kImport, kExport, kHelp, kVersion };
enum class ExportFormat { kCsv, kVcard };

struct Options {
  Command command = Command::kNone;
  std::string input;            // import: the file, "-" for standard input
  std::string directory = ".";  // where the entry files are
  bool dryRun = false;
  bool replace = false;
  bool keepControlCodes = false;  // import: in the program's own export
  std::string columns;
  AddressChoice address = AddressChoice::kPreferred;
  std::string homeCountry;      // ISO code; empty: not known
  bool homeCountryGiven = false;
  ExportFormat format = ExportFormat::kCsv;
};

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSkipped = 1;
inline constexpr int kExitFailure = 2;

// False with `error` set (one line, without the program's name) for a
// command line that cannot be used.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

// The user's own country from the locale (LC_ALL, LC_ADDRESS, LANG: the
// "DE" of "de_DE.UTF-8"); empty when none says.
std::string countryOfLocale();

std::string helpText();
std::string versionText();

}  // namespace tvx::addresses
