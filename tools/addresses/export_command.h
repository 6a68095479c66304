#pragma once
// torvenix-addresses export: every entry file of a directory, found and
// ordered as the mailing list finds and orders them, as UTF-8 CSV (File,
// Line 1 to Line 5) or vCard 4.0 on standard output.
#include <array>
#include <iosfwd>
#include <string>

#include "tools/addresses/options.h"

namespace tvx::addresses {

int runExport(const Options& options, std::ostream& out, std::ostream& err);

// One entry in each format, UTF-8: the file's own name (UTF-8) and its lines
// as the program holds them (CP437).
std::string csvExportHeader();
std::string csvExportRecord(const std::string& fileName, const std::array<std::string, 5>& lines);
std::string vcardExportCard(const std::string& fileName, const std::array<std::string, 5>& lines);

}  // namespace tvx::addresses
