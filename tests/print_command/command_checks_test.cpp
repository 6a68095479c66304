// What `torvenix print` refuses before a byte goes out (status 2, with the
// reason), what it tells of a job that failed (status 1), and the resumed
// mailing-list run.
#include <gtest/gtest.h>

#include "tests/print_command/print_fixture.h"

namespace tvx::testing {
namespace {

// Checks `torvenix print` by its status, message and printer bytes. A table of refused command
// lines feeds one parameterized test, which expects a usage error, a part of the reason and no
// output. The tests after it cover input from a terminal, a printer that is off or fails, entry
// files that are too short, and runs resumed with --from. Apart from the terminal test, which
// calls the parser alone, they go through the fixture's command(), which parses the arguments and,
// if that succeeds, runs the request on a fresh machine over the test's directory.
struct Refused {
  const char* name;
  std::vector<std::string> arguments;
  std::string standardInput;
  std::string message;  // a part of the message
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in its
// output; without it the parameter would be dumped as raw bytes.
void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class RefusedChoice : public ScreensAndCommand, public ::testing::WithParamInterface<Refused> {
 protected:
  void SetUp() override {
    // The override hides the base SetUp, so it has to be called here. The files below give each
    // refusal its intended cause: ADAMS is a good entry, so BAKER fails for being unknown and not
    // because the directory has no entries. LONG.TXT is one line of 43 characters for a field of
    // 30, and EMPTY exists, which sets "no files" apart from "PATH NOT FOUND".
    ScreensAndCommand::SetUp();
    dir.write("ADAMS.ML6", entryFile({"Al Adams", "1 Ash Way", "", "Ayr", "KA7"}));
    dir.write("LONG.TXT", "Mrs J. Fenwick of The Old Lodge, Upper Cray\n");
    dir.write("SIX.TXT", "1\n2\n3\n4\n5\n6\n");
    dir.write("BOOK.TXT", std::string(100000, 'x'));
    dir.makeDirectory("EMPTY");
  }
};

TEST_P(RefusedChoice, NothingIsPrintedAndTheReasonIsGiven) {
  const Refused& refused = GetParam();
  // A copy, because the parameter is const and shared with the table.
  std::vector<std::string> arguments = refused.arguments;
  // Address files get their full path, since they are not looked up in the test's directory by
  // themselves. MISSING.TXT is rewritten too and still does not exist; /dev/zero and the entry and
  // directory names stay as given.
  for (std::string& argument : arguments)
    if (argument.find(".TXT") != std::string::npos) argument = dir / argument;
  const CommandRun run = command(arguments, refused.standardInput);
  EXPECT_EQ(run.status, kUsageError);
  EXPECT_NE(run.message.find(refused.message), std::string::npos) << run.message;
  // This matters for refusals that come from runPrintRequest, such as an unknown entry, where a
  // machine with a printer exists. When the parser refuses, command() returns before making one
  // and bytes is empty anyway.
  EXPECT_EQ(run.bytes, "");
}

// One character more than the 30 a label line holds.
const std::string k31(31, 'x');

// Many cases sit just past a limit: copies 0 and 100 around 1 to 99, 31 characters for 30, 25 for
// 24, six lines for five. /dev/zero never ends, so it has to be refused without reading it to its
// end. The last argument turns the name field into the test name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Choices, RefusedChoice,
    ::testing::Values(
        Refused{"NoKind", {}, "", "name what to print"},
        Refused{"UnknownKind", {"labels"}, "", "'labels' is not a kind of job"},
        Refused{"UnknownOption", {"label", "--colour", "red"}, "", "unknown option '--colour'"},
        Refused{"AmbiguousOption", {"return-labels", "--e", "x"}, "", "'--e' is ambiguous"},
        Refused{"UnknownFont", {"label", "--font", "Bolder"}, "", "'Bolder' is not a font of the font menu"},
        Refused{"SevenFonts",
                {"label", "--font", "RESET", "--font", "LQ", "--font", "Bold", "--font", "Italic", "--font",
                 "Underline", "--font", "Condensed", "--font", "Double High"},
                "",
                "too many selections"},
        Refused{"NoCopies", {"label", "--copies", "0"}, "", "not a number of copies from 1 to 99"},
        Refused{"TooManyCopies", {"label", "--copies", "100"}, "", "not a number of copies from 1 to 99"},
        Refused{"CopiesNotANumber", {"label", "--copies", "2x"}, "", "not a number of copies"},
        Refused{"BadSize", {"label", "--size", "2"}, "", "not a label size"},
        Refused{"HalfInchEnvelope",
                {"label", "--size", "1.5", "--envelope", "top-centre"},
                "",
                "does not print on envelopes"},
        Refused{"EnvelopeWithCopies",
                {"label", "--envelope", "lower-right", "--copies", "2"},
                "",
                "printed once"},
        Refused{"LineTooLong", {"label", "--line", k31}, "", "31 characters; the field holds 30"},
        Refused{"SixLinesOnAOneInchLabel", {"label"}, "1\n2\n3\n4\n5\n6\n", "6 lines given; there are 5"},
        Refused{"EndlessInput", {"label"}, std::string(100000, 'y'), "more than a label's lines"},
        Refused{"ControlCharacter", {"label", "--line", "Ann\tLee"}, "", "control character"},
        Refused{"CharacterOutsideThePcSet", {"label", "--line", "Łódź"}, "", "does not have"},
        Refused{
            "NoPrinterFamily", {"return-labels", "--line", "Tom"}, "", "--printer 9pin or 24pin is needed"},
        Refused{"UnknownPrinter", {"return-labels", "--printer", "9-pin"}, "", "not a printer"},
        Refused{"ExtraBorderInTheStandardList",
                {"return-labels", "--printer", "9pin", "--border", "Sine Wave"},
                "",
                "not a border of this list"},
        Refused{"CustomBorder",
                {"return-labels", "--printer", "9pin", "--border", "custom"},
                "",
                "lasts only while torvenix runs"},
        Refused{"ReturnLineTooLong",
                {"return-labels", "--printer", "9pin", "--line", std::string(25, 'y')},
                "",
                "the field holds 24"},
        Refused{"EnvelopeWithoutAddressee", {"envelope"}, "", "--to FILE is needed"},
        Refused{
            "AddresseeFileMissing", {"envelope", "--to", "MISSING.TXT"}, "", "not a text file of an address"},
        Refused{
            "AddresseeFromADevice", {"envelope", "--to", "/dev/zero"}, "", "not a text file of an address"},
        Refused{
            "AddresseeFileOfABook", {"envelope", "--to", "BOOK.TXT"}, "", "not a text file of an address"},
        Refused{"AddresseeLineTooLong", {"envelope", "--to", "LONG.TXT"}, "", "the field holds 30"},
        Refused{"ReturnAddressOfSixLines",
                {"envelope", "--to", "SIX.TXT", "--from", "SIX.TXT"},
                "",
                "6 lines given; there are 3"},
        Refused{
            "MailingListWithoutEntries", {"mailing-list"}, "", "name the entries to print, or give --all"},
        Refused{"AllAndNames", {"mailing-list", "--all", "ADAMS"}, "", "name no entries with it"},
        Refused{"UnknownEntry", {"mailing-list", "BAKER"}, "", "no entry file 'BAKER'"},
        Refused{
            "FromOutsideTheRun", {"mailing-list", "ADAMS", "--from", "BAKER"}, "", "not among the entries"},
        Refused{"NoEntryFiles", {"mailing-list", "--all", "--dir", "EMPTY"}, "", "no entry files"},
        Refused{"DirectoryWithoutFiles", {"directory", "EMPTY"}, "", "EMPTY: no files"},
        Refused{"MissingDirectory", {"directory", "NOWHERE"}, "", "PATH NOT FOUND"},
        Refused{"DirectoryNameTooLong", {"directory", std::string(25, 'd')}, "", "the field holds 24"},
        Refused{"TwoDirectories", {"directory", "A", "B"}, "", "name one directory"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

using PrintCommand = ScreensAndCommand;

// Both kinds take their lines from standard input when no --line is given. On a terminal that
// would wait for typing, so the parser must answer with an error instead. The return labels get
// --printer here so that a missing printer family is not the reason for the refusal.
TEST(PrintCommandInput, LinesAreNotAwaitedFromATerminal) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"label"}, std::vector<std::string>{"return-labels", "--printer", "9pin"}}) {
    const ParsedPrintCommand parsed = parsePrintCommand(arguments, terminalInput());
    EXPECT_EQ(parsed.outcome, ParsedPrintCommand::Outcome::kError) << arguments.front();
    EXPECT_NE(parsed.text.find("no lines: give them with --line TEXT or on standard input"),
              std::string::npos)
        << parsed.text;
  }
}

TEST_F(PrintCommand, AFailedJobEndsWithStatusOneAndSaysSo) {
  // command() calls the lambda before the request runs, so the printer is already off when the job
  // starts and no byte may reach it.
  const CommandRun notReady =
      command({"label", "--line", "Ann"}, "", [](TestPrinterPort& printer) { printer.switchOff(); });
  EXPECT_EQ(notReady.status, kJobFailed);
  EXPECT_NE(notReady.message.find("the printer is not ready"), std::string::npos) << notReady.message;
  EXPECT_EQ(notReady.bytes, "");

  dir.write("ADAMS.ML6", entryFile({"Al Adams", "1 Ash Way", "", "Ayr", "KA7"}));
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"label", "--line", "Ann"},
                                                    std::vector<std::string>{"mailing-list", "--all"}}) {
    // Here the printer is ready but its writes fail, so the error arises during the job and has
    // its own message.
    const CommandRun failing =
        command(arguments, "", [](TestPrinterPort& printer) { printer.failWrites(true); });
    EXPECT_EQ(failing.status, kJobFailed) << arguments.front();
    EXPECT_NE(failing.message.find("the job was not finished"), std::string::npos) << failing.message;
  }
}

TEST_F(PrintCommand, AnEntryThatCannotBeReadIsNamedAndFailsTheRun) {
  dir.write("ADAMS.ML6", entryFile({"Al Adams", "1 Ash Way", "", "Ayr", "KA7"}));
  dir.write("BAKER.ML6", "Bo Baker\r\n2 Bank St\r\n");  // three lines short
  // BAKER.ML6 supplies lines one and two. Lines three to five are still those of ADAMS, which is
  // printed first: an empty line, Ayr and KA7. Both labels go out after a single reset, yet the
  // status is a failure.
  const CommandRun run = command({"mailing-list", "--all"});
  EXPECT_EQ(run.status, kJobFailed);
  EXPECT_EQ(run.message, "BAKER.ML6: fewer than five lines");
  // As the screens do after the box: the label goes out with the lines the
  // file lacks left from the entry before.
  EXPECT_EQ(run.bytes, printerReset() + labelBytes({"Al Adams", "1 Ash Way", "", "Ayr", "KA7"}) +
                           labelBytes({"Bo Baker", "2 Bank St", "", "Ayr", "KA7"}));
}

TEST_F(PrintCommand, ManyEntriesThatCannotBeReadAreNamedUpToTenAndCounted) {
  // Makes 25 files, S10 to S34. Two-digit numbers keep the order by name the same as the order by
  // number; S9 would sort after S10.
  for (int i = 10; i < 35; ++i) dir.write("S" + std::to_string(i) + ".ML6", "Short\r\n");
  const CommandRun run = command({"mailing-list", "--all"});
  EXPECT_EQ(run.status, kJobFailed);
  std::string named;
  for (int i = 10; i < 20; ++i)
    named += (named.empty() ? "S" : "; S") + std::to_string(i) + ".ML6: fewer than five lines";
  // Ten names, S10 to S19, and 25 - 10 = 15 counted. The whole text is compared, so an eleventh
  // name would fail the test.
  EXPECT_EQ(run.message, named + "; and 15 more entries");
}

TEST_F(PrintCommand, ResumingFromAnEntryPrintsTheTailOfTheWholeRun) {
  const std::vector<std::string> names = {"ADAMS", "baker", "Clark", "DAVIS", "eve"};
  for (const std::string& name : names)
    dir.write(name + ".ML6", entryFile({name, "1 Road", "", "Town", "T1"}));
  const CommandRun whole = command({"mailing-list", "--all"});
  ASSERT_EQ(whole.status, kPrinted) << whole.message;
  const std::string reset = printerReset();
  // ASSERT, because the comparisons below rest on the run starting with exactly this reset.
  ASSERT_EQ(whole.bytes.substr(0, reset.size()), reset);
  struct Resume {
    const char* from;
    const char* first;  // the first line of the entry the run resumes at
  };
  // The first entry, where the tail is the whole list; a middle one, given in another case and
  // with its extension; and the last, where one label is left.
  for (const Resume& resume :
       {Resume{"ADAMS", "ADAMS"}, Resume{"clark.ml6", "Clark"}, Resume{"eve", "eve"}}) {
    const CommandRun resumed = command({"mailing-list", "--all", "--from", resume.from});
    ASSERT_EQ(resumed.status, kPrinted) << resumed.message;
    ASSERT_EQ(resumed.bytes.substr(0, reset.size()), reset) << resume.from;
    // A resumed run sends a reset of its own, which the whole run has only at its start, so it is
    // cut off before the tails are compared.
    const std::string tail = resumed.bytes.substr(reset.size());
    // Fixes where the run resumes. The ends_with check alone would also accept an empty tail or
    // one that starts at a later entry.
    EXPECT_TRUE(tail.starts_with(labelBytes({resume.first, "1 Road", "", "Town", "T1"}))) << resume.from;
    EXPECT_TRUE(whole.bytes.ends_with(tail)) << resume.from;
  }
  // Among named entries, from one of them on.
  const CommandRun named = command({"mailing-list", "eve", "ADAMS", "DAVIS", "--from", "DAVIS"});
  // The entries print in name order, not as typed: ADAMS, DAVIS, eve. From DAVIS on, that leaves
  // DAVIS and eve; in the typed order it would have been DAVIS alone.
  EXPECT_EQ(named.bytes, reset + labelBytes({"DAVIS", "1 Road", "", "Town", "T1"}) +
                             labelBytes({"eve", "1 Road", "", "Town", "T1"}));
}

}  // namespace
}  // namespace tvx::testing
