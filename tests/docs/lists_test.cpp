// The lists the documentation repeats, each checked against the one table
// the program keeps: every main-menu feature, border, paper stock and
// address book export the program knows is named in its README and man page
// (and the export in the address tool's help), so that one added to a table
// and not to the texts fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "borders/border_menu.h"
#include "shell/main_menu.h"
#include "tests/support/test_machine.h"
#include "tools/addresses/known_exporters.h"
#include "tools/addresses/options.h"
#include "tools/preview/paper_stock.h"

namespace tvx {
namespace {

std::string readSource(const std::string& path) {
  std::ifstream in(std::string(TVX_SOURCE_DIR) + "/" + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) ADD_FAILURE() << "cannot read " << path;
  return text.str();
}

// `name` as a word of its own: not inside a longer name ("a4" not in
// "a45", "sheet" not in "sheets"). Line breaks and runs of blanks in the
// text count as one space.
bool namesWord(const std::string& text, std::string_view name) {
  std::string flat;
  for (char c : text) {
    const bool blank = c == '\n' || c == ' ' || c == '\t';
    if (blank && !flat.empty() && flat.back() == ' ') continue;
    flat.push_back(blank ? ' ' : c);
  }
  const auto partOfName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
  for (size_t at = flat.find(name); at != std::string::npos; at = flat.find(name, at + 1)) {
    const bool startsWord = at == 0 || !partOfName(flat[at - 1]);
    const size_t end = at + name.size();
    const bool endsWord = end == flat.size() || !partOfName(flat[end]) ||
                          (flat[end] == '.' && (end + 1 == flat.size() || !partOfName(flat[end + 1])));
    if (startsWord && endsWord) return true;
  }
  return false;
}

std::vector<std::string> mainMenuFeatures() {
  testing::TestMachine machine;
  WindowKit kit(machine);
  std::vector<std::string> features;
  for (const FeatureMenuRow& row : mainMenu(kit, {}).rows)
    if (row.item != kMenuSeparator.item && !row.leaves) features.emplace_back(row.item);
  return features;
}

TEST(DocumentedLists, EveryMainMenuFeatureIsNamed) {
  for (const char* document : {"README.md", "man/torvenix.1.scd"}) {
    const std::string text = readSource(document);
    for (const std::string& feature : mainMenuFeatures())
      EXPECT_TRUE(namesWord(text, feature)) << document << " does not name \"" << feature << "\"";
  }
}

TEST(DocumentedLists, EveryBorderIsNamed) {
  const std::string text = readSource("man/torvenix.1.scd");
  for (BorderList list : {BorderList::kStandard, BorderList::kTwentyFourPin})
    for (const std::string& border : borderListNames(list))
      EXPECT_TRUE(namesWord(text, border)) << "torvenix(1) does not name the border " << border;
}

TEST(DocumentedLists, EveryPaperStockIsNamed) {
  for (const char* document : {"man/torvenix-preview.1.scd", "tools/preview/README.md"}) {
    const std::string text = readSource(document);
    for (const preview::PaperStock& stock : preview::paperStocks())
      EXPECT_TRUE(namesWord(text, stock.name)) << document << " does not name the stock " << stock.name;
  }
}

TEST(DocumentedLists, EveryKnownExportIsNamed) {
  const std::vector<std::pair<std::string, std::string>> documents = {
      {"README.md", readSource("README.md")},
      {"man/torvenix-addresses.1.scd", readSource("man/torvenix-addresses.1.scd")},
      {"torvenix-addresses --help", addresses::helpText()},
  };
  for (const auto& [document, text] : documents)
    for (std::string_view exporter : addresses::kKnownExporters)
      EXPECT_TRUE(namesWord(text, exporter)) << document << " does not name " << exporter;
}

// The word check itself: a name inside a longer one does not count.
TEST(DocumentedLists, ANameCountsOnlyAsAWholeWord) {
  struct Case {
    const char* text;
    const char* name;
    bool named;
  };
  for (const Case& c : {Case{"--paper a4 or c5.", "a4", true}, Case{"--paper a45", "a4", false},
                        Case{"label-1.5in labels", "label-1in", false},
                        Case{"A. Regular\n   Labels", "A. Regular Labels", true},
                        Case{"sheets only", "sheet", false}, Case{"the c5.", "c5", true}})
    EXPECT_EQ(namesWord(c.text, c.name), c.named) << c.text << " / " << c.name;
}

}  // namespace
}  // namespace tvx
