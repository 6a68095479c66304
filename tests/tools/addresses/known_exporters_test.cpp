// The list of address book exports the documentation is checked against is
// the list the importer recognises: the header row of every CSV fixture is
// named as one of them (or as a sheet of its own columns), and every one of
// them names the header row of some fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/addresses/byte_source.h"
#include "tools/addresses/column_map.h"
#include "tools/addresses/csv_rows.h"
#include "tools/addresses/known_exporters.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

// The first row of a CSV fixture, as the importer reads it.
std::vector<std::string> headerRow(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const DecodedText text = decodeText(bytes.str());
  EXPECT_TRUE(text.ok) << path;
  TextSource source(text.utf8);
  TextStream stream(source, Encoding::kUtf8);
  CsvReader reader(stream, detectSeparator(text.utf8.substr(0, text.utf8.find_first_of("\r\n"))));
  CsvRow row;
  EXPECT_TRUE(reader.next(row)) << path;
  return row.fields;
}

TEST(KnownExporters, AreTheSourcesTheFixturesAreRecognisedAs) {
  const std::set<std::string> ownSheets = {"named columns", "TORVENIX export"};
  std::set<std::string> seen;
  for (const auto& entry : std::filesystem::directory_iterator(TVX_ADDRESSES_FIXTURES)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".csv" && extension != ".tsv") continue;
    const std::string source = mapHeaderRow(headerRow(entry.path())).source;
    seen.insert(source);
    const bool known = ownSheets.count(source) != 0 ||
                       std::find(kKnownExporters.begin(), kKnownExporters.end(), source) !=
                           kKnownExporters.end();
    EXPECT_TRUE(known) << entry.path().filename() << " is read as \"" << source
                       << "\", not in kKnownExporters";
  }
  for (std::string_view exporter : kKnownExporters)
    EXPECT_EQ(seen.count(std::string(exporter)), 1u) << "no fixture is read as " << exporter;
}

}  // namespace
}  // namespace tvx::addresses
