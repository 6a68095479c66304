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
// A vCard 4.0 card: FN and N from line 1, the address as the lines read
// (the city line split by the rules of its country, or of `homeCountry`
// when no line names one), and the five lines as the address's LABEL.
std::string vcardExportCard(const std::string& fileName, const std::array<std::string, 5>& lines,
                            const std::string& homeCountry);

}  // namespace tvx::addresses
