// Label-sheet templates: the reader on sheets written here (every unit,
// round labels, several grids, equivalent parts, broken templates beside
// good ones), the search, and the database glabels-data installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/preview/label_templates.h"
#include "tools/preview/template_search.h"

namespace tvx::preview {
namespace {

// An inch is 2160 units, so a point is exactly 30 units and a millimetre about 85.04. Metric sizes
// therefore rarely come out whole, and the tests compare them with a tolerance of 1e-6 instead of
// exactly.
constexpr double kMm = kUnitsPerInch / 25.4;
constexpr double kPt = kUnitsPerInch / 72.0;

// Read on the first call and kept until the process ends, so the sheets are parsed once for all
// the tests. References from fixture() are used after it returns, so this must stay a static
// object and not become a temporary.
const TemplateDatabase& fixtureDatabase() {
  static const TemplateDatabase database = loadTemplateDirectory(TVX_PREVIEW_FIXTURES "/templates");
  return database;
}

// Throws on an unknown name, so a sheet that was not read fails the test that asked for it, with
// the name in the message, and callers can use the result unchecked.
const LabelTemplate& fixture(const char* name) {
  const LabelTemplate* t = templateByName(fixtureDatabase(), name);
  if (!t) throw std::runtime_error(std::string("no template ") + name);
  return *t;
}

TEST(LabelTemplates, LengthsInEveryUnitAndPointsWithoutOne) {
  const std::pair<const char*, double> good[] = {
      {"1in", kUnitsPerInch},
      {"25.4mm", kUnitsPerInch},
      {"2.54cm", kUnitsPerInch},
      {"72pt", kUnitsPerInch},
      {"6pc", kUnitsPerInch},
      {"72", kUnitsPerInch},
      {"0", 0},
      {"5.5", 5.5 * kPt},
  };
  for (const auto& [text, units] : good) {
    // -1 is no valid length, so the row for "0" passes only if the parser really writes its
    // result.
    double got = -1;
    ASSERT_TRUE(parseTemplateLength(text, got)) << text;
    EXPECT_NEAR(got, units, 1e-6) << text;
  }
  // Each of these breaks a different rule: no number at all, an unknown unit, a minus sign, an
  // exponent, a value that is not a number, or text left over after the unit.
  for (const char* bad : {"", "in", "wide", "1ft", "-2mm", "1e99", "nan", "1 in x"}) {
    double got = 0;
    EXPECT_FALSE(parseTemplateLength(bad, got)) << bad;
  }
}

TEST(LabelTemplates, ReadsShapesGridsAndPagesOfTheTestSheets) {
  const LabelTemplate& letter = fixture("Acme 100");
  EXPECT_EQ(letter.paperName, "US Letter");
  EXPECT_DOUBLE_EQ(letter.pageWidth, 8.5 * kUnitsPerInch);
  EXPECT_EQ(letter.shape, LabelShape::Rectangle);
  EXPECT_DOUBLE_EQ(letter.cornerRadius, 0.1 * kUnitsPerInch);
  EXPECT_DOUBLE_EQ(letter.markupMargin, kUnitsPerInch / 16.0);
  EXPECT_EQ(letter.labelsPerSheet(), 30);
  EXPECT_EQ(letter.categories, (std::vector<std::string>{"label", "mail"}));

  const LabelTemplate& metric = fixture("Acme M-63");
  // 63.5 mm is 2.5 inches, or 5400 units, the same width as the labels of Acme 100. The search
  // test below relies on that match.
  EXPECT_NEAR(metric.labelWidth, 63.5 * kMm, 1e-6);
  EXPECT_NEAR(metric.labelHeight, 38.1 * kMm, 1e-6);  // given in cm
  EXPECT_NEAR(metric.markupMargin, 9 * kPt, 1e-6);    // no unit: points
  EXPECT_NEAR(metric.pageHeight, 297 * kMm, 1e-6);

  const LabelTemplate& round = fixture("Globe R40");
  EXPECT_EQ(round.shape, LabelShape::Round);
  // A round label's diameter is given as both width and height, so its box is square.
  EXPECT_NEAR(round.labelWidth, 40 * kMm, 1e-6);
  EXPECT_NEAR(round.labelHeight, 40 * kMm, 1e-6);

  const LabelTemplate& own = fixture("Tape T-1");
  EXPECT_EQ(own.paperName, "Other");
  EXPECT_DOUBLE_EQ(own.pageHeight, 6.0 * kUnitsPerInch);
}

TEST(LabelTemplates, LabelsAreNumberedGridByGridRowByRow) {
  const LabelTemplate& two = fixture("Globe TWO");
  ASSERT_EQ(two.labelsPerSheet(), 5);
  // Corners in points, x before y. The first row has two labels across; the other three stand in
  // one column, 108 points apart (144, 252, 360), and their numbers go on from the first grid's
  // instead of starting again.
  const std::pair<double, double> corners[] = {{36, 36}, {252, 36}, {36, 144}, {36, 252}, {36, 360}};
  for (int i = 0; i < 5; ++i) {
    double x = 0, y = 0;
    two.labelCorner(i, x, y);
    EXPECT_NEAR(x, corners[i].first * kPt, 1e-6) << i;
    EXPECT_NEAR(y, corners[i].second * kPt, 1e-6) << i;
  }
  const LabelTemplate& letter = fixture("Acme 100");
  double x = 0, y = 0;
  // Indexes start at 0. With three labels across, index 4 is 1 * 3 + 1: one row down and one
  // column in.
  letter.labelCorner(4, x, y);  // row 2, column 2
  EXPECT_DOUBLE_EQ(x, 3.0 * kUnitsPerInch);
  EXPECT_DOUBLE_EQ(y, 1.5 * kUnitsPerInch);
}

TEST(LabelTemplates, EquivalentPartsTakeTheirPartsGeometryAndBrokenOnesAreReportedAlone) {
  const LabelTemplate& copy = fixture("Acme 100X");
  const LabelTemplate& original = fixture("Acme 100");
  // Only the part number is kept here, without the brand that name() puts before it.
  EXPECT_EQ(copy.equivalentOf, "100");
  EXPECT_EQ(copy.labelsPerSheet(), original.labelsPerSheet());
  EXPECT_DOUBLE_EQ(copy.labelWidth, original.labelWidth);
  EXPECT_EQ(copy.description, original.description);

  const TemplateDatabase& database = fixtureDatabase();
  // The equivalent part counts as a template of its own, while the two broken sheets add only to
  // the problems: six read, two reported.
  EXPECT_EQ(database.templates.size(), 6u);
  ASSERT_EQ(database.problems.size(), 2u);
  EXPECT_NE(database.problems[0].find("Globe BAD1: bad width 'wide'"), std::string::npos)
      << database.problems[0];
  EXPECT_NE(database.problems[1].find("Globe BAD2: no layout"), std::string::npos) << database.problems[1];

  // A file cut off in the middle of a tag gives one problem that starts with the file's name. It
  // does not throw, so one bad file need not stop the rest.
  TemplateDatabase broken;
  readTemplateXml("<Glabels-templates><Template", "cut.xml", {}, broken);
  ASSERT_EQ(broken.problems.size(), 1u);
  EXPECT_EQ(broken.problems[0], "cut.xml: not a gLabels template file");
  EXPECT_FALSE(loadTemplateDirectory("/nonexistent").problems.empty());
}

TEST(TemplateSearch, FindsByBrandPartOrSizeBestFirst) {
  // The expected names are in order, since the best match must come first. A bare number may be
  // millimetres or inches: "63.5" finds the 2.5 inch labels too, while "2.5 1in" leaves out Acme
  // M-63, which is as wide but 1.5 inches high.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"acme 100", {"Acme 100", "Acme 100X"}},  // the part itself before its copy
      {"100x", {"Acme 100X"}},
      {"ACME", {"Acme 100", "Acme M-63", "Acme 100X"}},
      {"38.1", {"Acme M-63"}},  // millimetres
      {"63.5", {"Acme 100", "Acme M-63", "Acme 100X"}},  // 2.5 in is 63.5 mm
      {"63.5 x 38.1 mm", {"Acme M-63"}},
      {"63.5x38.1", {"Acme M-63"}},
      {"2.5 1in", {"Acme 100", "Acme 100X"}},  // inches
      {"globe round", {"Globe R40"}},
      {"40mm", {"Globe R40"}},
      {"m-6", {"Acme M-63"}},  // a part's beginning
      {"acme round", {}},      // every word must match
      {"zebra", {}},
  };
  for (const auto& [query, expected] : cases) {
    std::vector<std::string> names;
    for (const LabelTemplate* t : searchTemplates(fixtureDatabase(), query)) names.push_back(t->name());
    EXPECT_EQ(names, expected) << query;
  }
  // An empty query filters nothing out, so the whole database comes back.
  EXPECT_EQ(searchTemplates(fixtureDatabase(), "").size(), fixtureDatabase().templates.size());
}

// The database Debian's glabels-data installs, where it is installed (the
// test machine's scripts install it).
class InstalledTemplates : public ::testing::Test {
 protected:
  // Skipping here keeps the test body from running, so database() is not called and no missing
  // directory is read.
  void SetUp() override {
    if (!std::filesystem::is_directory(kTemplateDirectory)) GTEST_SKIP() << "glabels-data is not installed";
  }
  // Shared by the tests of this fixture, and loaded by the first one that gets past SetUp().
  static const TemplateDatabase& database() {
    static const TemplateDatabase installed = loadTemplateDirectory();
    return installed;
  }
};

TEST_F(InstalledTemplates, EachQueryFindsItsSheetFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"avery 5160", "Avery 5160"},
      {"Avery 5161", "Avery 5161"},
      {"5163", "Avery 5163"},
      {"L7160", "Avery L7160"},
      {"L7163", "Avery L7163"},
      {"avery l7162", "Avery L7162"},
      {"J8160", "Avery J8160"},
      {"herma 4464", "Herma 4464"},
      {"zweckform 3475", "Zweckform 3475"},
      {"zweckform 3490", "Zweckform 3490"},
      {"avery 8160", "Avery 8160"},
      {"avery 5167", "Avery 5167"},
      {"avery 5162", "Avery 5162"},
      {"avery 5195", "Avery 5195"},
      {"herma 4283", "Herma 4283"},
      {"avery 5164", "Avery 5164"},
      {"herma 5090", "Herma 5090"},
      {"avery l7651", "Avery L7651"},
      {"avery 5260", "Avery 5260"},
      {"avery 3274.1", "Avery 3274.1"},
  };
  for (const auto& [query, expected] : cases) {
    const std::vector<const LabelTemplate*> found = searchTemplates(database(), query);
    // Must stop the test on an empty result, because front() below needs at least one element.
    ASSERT_FALSE(found.empty()) << query;
    EXPECT_EQ(found.front()->name(), expected) << query;
  }
}

// Every template of the mailing category is read, with labels that start
// on its page.
TEST_F(InstalledTemplates, EveryMailingTemplateIsRead) {
  // Counted from the raw text of the files, without the XML reader, so that a template the reader
  // drops shows up as a difference between `mailing` and `read`.
  size_t mailing = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kTemplateDirectory)) {
    if (!entry.path().string().ends_with("-templates.xml")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // The category is given only by <Meta category="..."/>.
    for (size_t at = xml.find("category=\"mail\""); at != std::string::npos;
         at = xml.find("category=\"mail\"", at + 1)) {
      ++mailing;
    }
  }
  size_t read = 0;
  for (const LabelTemplate& t : database().templates) {
    if (std::find(t.categories.begin(), t.categories.end(), "mail") == t.categories.end()) continue;
    // Equivalent parts stay out of this count, which is compared with the categories written in
    // the files, but their label corners are still checked below.
    if (t.equivalentOf.empty()) ++read;
    EXPECT_GT(t.labelsPerSheet(), 0) << t.name();
    for (int i = 0; i < t.labelsPerSheet(); ++i) {
      double x = 0, y = 0;
      t.labelCorner(i, x, y);
      // Only the top-left corner is checked, and a corner exactly on the right or bottom edge of
      // the page fails. The message numbers labels from 1, the loop from 0.
      EXPECT_TRUE(x >= 0 && x < t.pageWidth && y >= 0 && y < t.pageHeight) << t.name() << " label " << i + 1;
    }
  }
  // Without this, finding no mailing templates at all would pass as 0 == 0.
  EXPECT_GT(mailing, 0u);
  EXPECT_EQ(read, mailing);
  for (const std::string& problem : database().problems) {
    EXPECT_EQ(problem.find("mail"), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace tvx::preview
