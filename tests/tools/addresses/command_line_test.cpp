// The command line: what is refused, what --help and --version say, and
// "--" before a file whose name begins with a dash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/addresses/tool_runner.h"
#include "torvenix/version.h"

namespace tvx::addresses::testing {
namespace {

// An argument list and a part of the error text it must produce.
struct Refused {
  std::vector<std::string> arguments;
  const char* message;
};

TEST(CommandLine, RefusesWhatItCannotUseWithStatus2) {
  // The test creates none of the files named a.csv, so a row that expects a complaint about an
  // option also shows that the option is judged before a failure to read the file is told. In the
  // --columns row the first field is known, and the message must name only the second.
  const Refused refused[] = {
      {{}, "say import or export"},
      {{"print"}, "unknown command 'print'"},
      {{"import"}, "import needs the FILE to read"},
      {{"import", "a.csv", "b.csv"}, "import reads one FILE"},
      {{"import", "a.csv", "--format", "csv"}, "--format belongs to export"},
      {{"export", "--replace"}, "--replace belongs to import"},
      {{"export", "--format", "xml"}, "--format takes csv or vcard"},
      {{"import", "a.csv", "--address", "office"}, "--address takes preferred, home or work"},
      {{"import", "a.csv", "--home-country", "Atlantis"}, "--home-country takes a country's two-letter code"},
      {{"import", "a.csv", "--dir"}, "option --dir needs a value"},
      {{"import", "a.csv", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"import", "a.csv", "-z"}, "unknown option '-z'"},
      {{"import", "/nonexistent/contacts.csv"},
       "cannot read /nonexistent/contacts.csv: No such file or directory"},
      {{"import", "--columns", "name,colour", "a.csv"}, "--columns: unknown field 'colour'"},
      {{"export", "/nonexistent"}, "cannot read the directory /nonexistent"},
  };
  for (const Refused& r : refused) {
    const ToolRun run = runTool(r.arguments);
    EXPECT_EQ(run.status, 2) << r.message;
    // A search and not a comparison, as the tool may print more around the message.
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
  }
}

// Every option is explained, and so are the files and exit statuses.
TEST(CommandLine, HelpNamesEveryOptionTheFilesAndTheExitStatuses) {
  const ToolRun run = runTool({"--help"});
  EXPECT_EQ(run.status, 0);
  // The texts with a line break and two spaces match only at the start of a help line; a bare "--"
  // would be found in any long option, and a bare 0 could turn up anywhere.
  for (const char* text : {"--dir DIR", "--dry-run", "--replace", "--columns LIST", "--address WHICH",
                           "--home-country", "--format FORMAT", "--help", "--version", "\n  --  ",
                           "Files:", ".ML6", "Exit status:", "\n  0  ", "\n  1  ", "\n  2  "})
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

TEST(CommandLine, VersionIsTheProjectsOne) {
  const ToolRun run = runTool({"--version"});
  EXPECT_EQ(run.status, 0);
  // The whole output is compared, with the number taken from the version header, so a new version
  // needs no change here.
  EXPECT_EQ(run.out, std::string("torvenix-addresses ") + kVersion + "\n");
}

// After "--" a name beginning with a dash is a file; "-" alone is standard input.
TEST(CommandLine, DoubleDashEndsTheOptionsAndADashReadsStandardInput) {
  ScratchDirectory work;
  const std::string sheet = "Name,Street,City\r\nAnn Lee,1 High St,Leeds\r\n";
  writeFile(work / "-odd.csv", sheet);
  // --dir stands before the "--", since nothing after it is read as an option.
  const ToolRun named = runTool({"import", "--dir", work.path().string(), "--", work / "-odd.csv"});
  EXPECT_EQ(named.status, 0) << named.err;
  // The entry is named after the surname, so Ann Lee goes to LEE.ML6.
  EXPECT_EQ(readFile(work / "LEE.ML6"), entryBytes({"Ann Lee", "1 High St", "Leeds"}));
  // The second argument is fed to standard input. The contact has the same name but another
  // street, so without --replace it would get a file of its own, LEE2.ML6, and the first entry
  // would stay. The options after "-" still count, as a single dash does not end them.
  const ToolRun piped = runTool({"import", "-", "--dir", work.path().string(), "--replace"},
                                "Name,Street,City\r\nAnn Lee,2 High St,Leeds\r\n");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(readFile(work / "LEE.ML6"), entryBytes({"Ann Lee", "2 High St", "Leeds"}));
}

}  // namespace
}  // namespace tvx::addresses::testing
