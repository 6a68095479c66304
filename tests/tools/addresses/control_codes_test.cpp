// Nothing from outside becomes a printer command or an extra line: control
// codes however they come in (quoted line breaks, quoted-printable codes,
// the glyphs the PC shows for them) are written as spaces, and every entry
// has exactly five lines. Only the program's own export, with
// --keep-control-codes, keeps its codes, and even then no line end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/addresses/tool_runner.h"

namespace tvx::addresses::testing {
namespace {

const std::string kExportHeader = "\"File\",\"Line 1\",\"Line 2\",\"Line 3\",\"Line 4\",\"Line 5\"\r\n";

struct Case {
  const char* what;
  const char* name;  // of the input file
  std::string input;
  bool keep;         // --keep-control-codes
  size_t line;       // the line checked, from 0
  std::string bytes; // its CP437 bytes
  const char* note;  // what the import tells (a report, or its summary)
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

const Case kCases[] = {
    {"a quoted line break in the export's Line 1", "in.csv",
     kExportHeader + "\"ANN.ML6\",\"Ann\r\nLee\",\"1 High St\",\"Leeds\",\"\",\"\"\r\n", false, 0, "Ann  Lee",
     "ANN.ML6: line 1: 2 control codes written as spaces"},
    {"... which the option does not keep", "in.csv",
     kExportHeader + "\"ANN.ML6\",\"Ann\r\nLee\",\"1 High St\",\"Leeds\",\"\",\"\"\r\n", true, 0, "Ann  Lee",
     "line 1: 2 control codes"},
    {"CR LF quoted-printable in an exported card's FN", "in.vcf",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:Ann=0D=0ALee\r\nADR:;;1 High St;Leeds;;;\r\n" "X-TORVENIX-FILE:ANN.ML6\r\nEND:VCARD\r\n",
     false, 0, "Ann  Lee", "line 1: 2 control codes"},
    {"ESC quoted-printable in a card's FN", "in.vcf",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:Ann=1B=1BLee\r\nN:Lee;Ann\r\n" "ADR:;;1 High St;Leeds;;;\r\nEND:VCARD\r\n",
     false, 0, "Ann Lee", "vCard 2.1 (UTF-8)"},
    {"glyphs of control codes in a sheet's name", "in.csv",
     "Name,Street,City\r\nAnn \xE2\x98\xBA\xE2\x99\xAA\xE2\x86\x90 Lee,1 High St,Leeds\r\n", false, 0,
     "Ann Lee", "line 1: 3 control codes"},
    {"glyphs of codes in the export's Line 2", "in.csv",
     kExportHeader +
         "\"ANN.ML6\",\"Ann\",\"a\xE2\x98\xBA" "b\xE2\x99\xAA" "c\xE2\x8C\x82\",\"\",\"\",\"\"\r\n",
     false, 1, "a b c ", "line 2: 3 control codes"},
    {"... kept with the option, but the line end", "in.csv",
     kExportHeader +
         "\"ANN.ML6\",\"Ann\",\"a\xE2\x98\xBA" "b\xE2\x99\xAA" "c\xE2\x8C\x82\",\"\",\"\",\"\"\r\n",
     true, 1,
     "a\x01" "b c\x7F", "line 2: 1 control code written as a space"},
};

class ControlCodes : public ::testing::TestWithParam<Case> {};

TEST_P(ControlCodes, BecomeSpacesAndEveryEntryHasFiveLines) {
  const Case& c = GetParam();
  ScratchDirectory work;
  writeFile(work / c.name, c.input);
  const std::filesystem::path entries = work.path() / "entries";
  std::filesystem::create_directory(entries);
  std::vector<std::string> arguments = {"import", work / c.name, "--dir", entries.string()};
  if (c.keep) arguments.push_back("--keep-control-codes");
  const ToolRun run = runTool(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto files = filesOf(entries);
  ASSERT_EQ(files.size(), 1u) << run.err;
  const std::string& bytes = files.begin()->second;
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(bytes.substr(at, end - at));
  EXPECT_EQ(at, bytes.size());
  ASSERT_EQ(lines.size(), 5u);
  for (const std::string& line : lines)
    for (unsigned char code : line)
      EXPECT_TRUE(c.keep ? code != '\r' && code != '\n' && code != 0 : code >= 32 && code != 127)
          << static_cast<int>(code) << " in " << line;
  EXPECT_EQ(lines[c.line], c.bytes);
  EXPECT_NE((run.err + run.out).find(c.note), std::string::npos) << run.err << run.out;
}

INSTANTIATE_TEST_SUITE_P(Inputs, ControlCodes, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace tvx::addresses::testing
