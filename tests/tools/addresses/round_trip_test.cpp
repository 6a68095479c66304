// Export and import again: the same entry files, byte for byte, over a
// mailing list of a thousand entries holding every kind of character an
// entry line may hold; and the export in the mailing list's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/tools/addresses/tool_runner.h"

namespace tvx::addresses::testing {
namespace {

constexpr int kEntries = 1000;

// Codes an entry line may hold: all but CR and LF, which end lines, and 0,
// which the PC shows as a blank.
std::string randomLine(std::mt19937& random) {
  static const std::string kCommon = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ 0123456789 ,;\"'\\-.#&/";
  std::uniform_int_distribution<int> length(0, 30);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> common(0, static_cast<int>(kCommon.size()) - 1);
  std::uniform_int_distribution<int> any(1, 255);
  std::string line;
  for (int n = length(random); n > 0; --n) {
    if (kind(random) < 8) {
      line.push_back(kCommon[static_cast<size_t>(common(random))]);
    } else {
      int code = any(random);
      if (code == '\r' || code == '\n') code = '!';
      line.push_back(static_cast<char>(code));
    }
  }
  return line;
}

// Names as users save them: upper and lower case, accented capitals,
// digits; no two alike without regard to case.
std::string entryName(int index, std::mt19937& random) {
  static const std::vector<std::string> kStems = {"SMITH", "m\x81ller", "\x99ZTURK", "Lee",
                                                  "NG",    "\x90LISE",  "o"};
  std::string name = kStems[static_cast<size_t>(random() % kStems.size())] + std::to_string(index);
  if (name.size() > 8) name = name.substr(name.size() - 8);
  return cp437::toUtf8(name) + (index % 3 == 0 ? ".ml6" : ".ML6");
}

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, ExportThenImportGivesTheSameEntryFiles) {
  ScratchDirectory work;
  const std::filesystem::path original = work.path() / "original", copy = work.path() / "copy";
  std::filesystem::create_directory(original);
  std::filesystem::create_directory(copy);
  std::mt19937 random(1234);
  for (int i = 0; i < kEntries; ++i) {
    std::string bytes;
    for (int line = 0; line < 5; ++line) bytes += randomLine(random) + "\r\n";
    writeFile((original / entryName(i, random)).string(), bytes);
  }
  const ToolRun exported = runTool({"export", "--format", GetParam(), original.string()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  writeFile(work / "export", exported.out);
  const ToolRun imported =
      runTool({"import", work / "export", "--dir", copy.string(), "--keep-control-codes"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(filesOf(copy), filesOf(original));
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::Values("csv", "vcard"));

// The export lists the entries as the mailing list does: without regard to
// the case of a to z, by the bytes otherwise; other files are left out.
TEST(ExportOrder, IsTheMailingListsOrder) {
  ScratchDirectory work;
  for (const char* name : {"b.ML6", "A.ml6", "C.ML6", "notes.txt", "\xC3\x9C" "BER.ML6", "aa.ML6"})
    writeFile(work / name, "x\r\n\r\n\r\n\r\n\r\n");
  const ToolRun run = runTool({"export", work.path().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "\"File\",\"Line 1\",\"Line 2\",\"Line 3\",\"Line 4\",\"Line 5\"\r\n"
            "\"A.ml6\",\"x\",\"\",\"\",\"\",\"\"\r\n"
            "\"aa.ML6\",\"x\",\"\",\"\",\"\",\"\"\r\n"
            "\"b.ML6\",\"x\",\"\",\"\",\"\",\"\"\r\n"
            "\"C.ML6\",\"x\",\"\",\"\",\"\",\"\"\r\n"
            "\"\xC3\x9C" "BER.ML6\",\"x\",\"\",\"\",\"\",\"\"\r\n");
}

// An entry file that is not five CR LF lines is exported as the mailing list
// reads it, and said so.
TEST(ExportOrder, AnOddEntryFileIsExportedAsReadAndTold) {
  ScratchDirectory work;
  writeFile(work / "SHORT.ML6", "Ann\nLeeds\n");
  const ToolRun run = runTool({"export", "--format", "vcard", work.path().string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("SHORT.ML6: fewer than five lines"), std::string::npos) << run.err;
  EXPECT_EQ(
      run.out,
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nN:Ann;;;;\r\nADR;LABEL=\"Ann^nLeeds^n^n^n\":;;;Leeds;;;\r\n" "X-TORVENIX-FILE:SHORT.ML6\r\nEND:VCARD\r\n");
}

// A card of an earlier release's export, its lines as parts of its address,
// and one of this release's, its lines as its address's label: each gives
// back its five lines exactly, spaces and all.
TEST(ExportOrder, CardsOfEitherExportGiveBackTheirLines) {
  ScratchDirectory work;
  writeFile(work / "cards.vcf",
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee \r\nADR:;Acme\\, Inc.;1 Main St;Leeds;;;UK\r\n"
            "X-TORVENIX-FILE:OLD.ML6\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bo Ek\r\nN:Ek;Bo;;;\r\n"
            "ADR;LABEL=\"Bo Ek^n ^'Hus^' 1;2:3^n^^x^n^n\":;;x;y;;;\r\nX-TORVENIX-FILE:NEW.ML6\r\nEND:VCARD\r\n");
  const std::filesystem::path copy = work.path() / "copy";
  std::filesystem::create_directory(copy);
  const ToolRun run = runTool({"import", work / "cards.vcf", "--dir", copy.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(copy / "OLD.ML6"), entryBytes({"Ann Lee ", "Acme, Inc.", "1 Main St", "Leeds", "UK"}));
  EXPECT_EQ(readFile(copy / "NEW.ML6"), entryBytes({"Bo Ek", " \"Hus\" 1;2:3", "^x", "", ""}));
}

}  // namespace
}  // namespace tvx::addresses::testing
