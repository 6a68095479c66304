// `torvenix print` against the screens: for each choice, the bytes the
// command sends are the bytes the same choice sends through the feature's
// screens, from the main menu's reset to the end of the visit.
#include <gtest/gtest.h>

#include <functional>

#include "borders/border_catalogue.h"
#include "tests/print_command/print_fixture.h"

namespace tvx::testing {
namespace {

// Five lines, typed at the screens by label() and labelEnvelope(), and handed to the command
// either as options or as standard input.
const std::vector<std::string> kAddress = {"Ann Smithee", "12 Elm Street", "Springfield", "IL 62701", "USA"};
const std::vector<std::string> kTallAddress = {
    "Dr. Ann Smithee", "Dept. of Labels", "Room 101", "12 Elm Street",
    "Springfield",     "IL 62701",        "USA",      "attn: post"};
const std::vector<std::string> kReturnAddress = {"Tom Price", "Old Mill House", "Sidcup"};
// The eight lines of one envelope: SetUp() cuts them at index 3 into three lines of sender and
// five of addressee. The empty lines hold a place and must stay, or the cut falls in the wrong
// spot and the typed fields no longer match the files.
const std::vector<std::string> kEnvelope = {"Tom Price",       "Old Mill House", "",
                                            "Mrs J. Fenwick",  "The Lodge",      "",
                                            "Upper Cray Road", "Sidcup DA14 5XX"};

// One entry file for the mailing list; SetUp() turns the lines into the file's contents with
// entryFile().
struct Person {
  std::string file;
  std::vector<std::string> lines;
};
// Listed without regard to case: ADAMS, baker, Clark, DAVIS.
const std::vector<Person> kPeople = {
    {"DAVIS.ML6", {"Dee Davis", "4 Dale Rd", "", "Derby", "DE1"}},
    {"baker.ml6", {"Bo Baker", "2 Bank St", "Flat 2", "Bath", "BA1"}},
    {"ADAMS.ML6", {"Al Adams", "1 Ash Way", "", "Ayr", "KA7"}},
    {"Clark.ML6", {"Cy Clark", "3 Cove", "", "Crewe", "CW1"}},
};

// Each line gets its own newline, the last one too, and an empty line becomes a bare newline:
// {"a", ""} gives "a\n\n". An empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Puts "--line" before each text, so {"a b", "c"} becomes --line, "a b", --line, "c". A line with
// spaces stays one argument because no shell splits it.
std::vector<std::string> lineOptions(const std::vector<std::string>& lines) {
  std::vector<std::string> options;
  for (const std::string& line : lines) {
    options.push_back("--line");
    options.push_back(line);
  }
  return options;
}

// Takes the left list by value, so the caller's list is unchanged. A bare braced list can't be an
// operand of +, which is why callers spell out std::vector<std::string>{...}.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One visit described twice: as keys for the screens and as arguments for the command. Both halves
// must ask for the same print, since the test compares nothing but the bytes they produce.
struct Choice {
  std::string name;
  // Keys through the screens, ending with the feature's quit item, and the
  // visit they drive.
  std::function<void(ScreensAndCommand&)> screens;
  // The feature's word comes first, then its options. File names for the envelope are bare here
  // and get their directory in the test body.
  std::vector<std::string> arguments;
  // Empty where the lines are given as options or the feature reads files.
  std::string standardInput;
};

// --- Regular labels: 'd' fonts by hot letter and '+', 'e' copies, 'f' envelope.
Choice label(const std::string& name, const std::string& marking, const std::string& copies,
             std::vector<std::string> arguments, bool fromInput = false) {
  // Captures by value because the function runs long after label() has returned; a reference to a
  // parameter would dangle.
  auto screens = [=](ScreensAndCommand& s) {
    s.typeLinesInto('a', kAddress);
    // With no marking the font menu is not opened at all, which matches a command without --font.
    if (!marking.empty()) {
      s.machine.type('d');
      s.machine.typeText(marking);
      s.machine.type(keys::kEnter);
    }
    // The screens get the copies as typed, such as "02", while the arguments carry "2": the two
    // spellings must print the same number.
    s.machine.type('e');
    s.machine.typeText(copies);
    s.machine.type({keys::kEnter, keys::kEnter});
    // The keys are queued first and the visit then consumes them, so the visit has to be the last
    // call.
    s.quit();
    s.visitLabels();
  };
  // The address reaches the command by exactly one route: as --line options here, or through
  // standard input when fromInput is set.
  if (!fromInput) arguments = lineOptions(kAddress) + arguments;
  return {name, screens, std::vector<std::string>{"label"} + arguments, fromInput ? joined(kAddress) : ""};
}

Choice labelEnvelope(const std::string& name, const std::string& marking, int topCentre,
                     const std::vector<std::string>& arguments) {
  // No copies are typed. topCentre is the answer key, 'y' or 'n', and the caller must pass the
  // matching --envelope value, because nothing here derives one from the other.
  auto screens = [=](ScreensAndCommand& s) {
    s.typeLinesInto('a', kAddress);
    s.machine.type('d');
    s.machine.typeText(marking);
    s.machine.type(keys::kEnter);
    s.machine.type({'f', topCentre, keys::kEnter});
    s.quit();
    s.visitLabels();
  };
  return {name, screens, std::vector<std::string>{"label"} + lineOptions(kAddress) + arguments, ""};
}

Choice tallLabel() {
  auto screens = [](ScreensAndCommand& s) {
    // The size is picked before the lines are typed, since this address has eight lines and the
    // regular one five.
    s.machine.type('c');  // "C. 1 1/2 inch Labl"
    s.typeLinesInto('a', kTallAddress);
    s.machine.type('e');
    s.machine.typeText("03");
    s.machine.type({keys::kEnter, keys::kEnter});
    s.quit();
    s.visitLabels();
  };
  // Here the lines go through standard input, and "3" stands against the typed "03".
  return {"HalfInchThreeCopies", screens, {"label", "--size", "1.5", "--copies", "3"}, joined(kTallAddress)};
}

// --- Return-address labels: the printer question first, then 'a' lines,
// 'b'/'c' border lists, 'd' labels, 'e' envelope.
struct BorderPick {
  int list;   // 'b' standard, 'c' extra
  int downs;  // the bar's moves to the border
  std::string option;
  std::string name;
};

// Lists the borders from the catalogue itself, so a border added there is tested without a change
// here. A listed number must be known to findBorder(), as its result is dereferenced at once.
std::vector<BorderPick> everyBorder() {
  std::vector<BorderPick> picks;
  // The custom border is left out, but its row still counts in downs because i runs over the whole
  // list. If it stood at index 2, the border after it would need 3 moves, not 2.
  for (size_t i = 0; i < kStandardBorderList.size(); ++i)
    if (kStandardBorderList[i] != kCustomBorderNumber)
      picks.push_back(
          {'b', static_cast<int>(i), "--border", std::string(findBorder(kStandardBorderList[i])->menuName)});
  // This list has no entry to skip, so index and moves run together from 0.
  for (size_t i = 0; i < kTwentyFourPinBorderList.size(); ++i)
    picks.push_back({'c', static_cast<int>(i), "--extra-border",
                     std::string(findBorder(kTwentyFourPinBorderList[i])->menuName)});
  return picks;
}

// Keeps letters and digits, as GoogleTest accepts no spaces or dashes in a parameter name:
// "--extra-bordersine wave" becomes "extrabordersinewave".
std::string identifier(std::string text) {
  std::string out;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out;
}

// Covers one border on one kind of printer. The copies text goes unchanged to both sides, so here
// the command has to accept the leading zero of "01" as well.
Choice returnLabels(const BorderPick& border, bool ninePin, const std::string& copies) {
  auto screens = [=](ScreensAndCommand& s) {
    // This answers the printer question, which comes before the menu; without it the 'a' meant for
    // the address lines would be taken as the answer.
    s.machine.type(ninePin ? 'a' : 'b');
    s.typeLinesInto('a', kReturnAddress);
    s.chooseFromList(border.list, border.downs);
    s.machine.type('d');
    s.machine.typeText(copies);
    s.machine.type({keys::kEnter, keys::kEnter});
    s.quit();
    s.visitReturnAddresses();
  };
  const std::string pins = ninePin ? "9pin" : "24pin";
  // The option is part of the name so that a border name found in both lists still gives two test
  // names; "--border" with "Chevron" on 9 pins gives "ReturnLabelsborderChevron9pin".
  return {"ReturnLabels" + identifier(border.option + border.name) + pins,
          screens,
          {"return-labels", "--printer", pins, border.option, border.name, "--copies", copies},
          joined(kReturnAddress)};
}

// 'y' stands for top-centre and any other key for upper-left, in the test name as well as in the
// option.
Choice returnEnvelope(int topCentre) {
  auto screens = [=](ScreensAndCommand& s) {
    s.machine.type('b');
    s.typeLinesInto('a', kReturnAddress);
    s.machine.type({'e', topCentre, keys::kEnter});
    s.quit();
    s.visitReturnAddresses();
  };
  return {topCentre == 'y' ? "ReturnEnvelopeTopCentre" : "ReturnEnvelopeUpperLeft", screens,
          std::vector<std::string>{"return-labels", "--printer", "24pin", "--envelope",
                                   topCentre == 'y' ? "top-centre" : "upper-left"} +
              lineOptions(kReturnAddress),
          ""};
}

// --- Envelopes: 'a' the eight lines, 'b'/'c' border lists, 'd' print.
Choice envelope(const std::string& name, std::optional<BorderPick> border, const std::string& addressee) {
  // Without a border neither the keys nor the arguments mention one, so both sides fall back on
  // their own default and the test shows that the defaults agree.
  auto screens = [=](ScreensAndCommand& s) {
    s.typeLinesInto('a', kEnvelope);
    if (border) s.chooseFromList(border->list, border->downs);
    s.machine.type({'d', keys::kEnter});
    s.quit();
    s.visitEnvelopes();
  };
  // The sender is the same file in each case; the addressee may be a plain text file or an entry
  // file.
  std::vector<std::string> arguments = {"envelope", "--from", "FROM.TXT", "--to", addressee};
  if (border) arguments = arguments + std::vector<std::string>{border->option, border->name};
  return {name, screens, arguments, ""};
}

// --- Mailing list: 'f' every entry, 'e' marked ones; ENTER at the notice
// starts the run, with a quiet look for a key before each label.
Choice mailList() {
  auto screens = [](ScreensAndCommand& s) {
    s.machine.type('f');
    // Four quiet looks, one for each entry in kPeople. The step is queued between 'f' and ENTER so
    // that the looks during the run find no key and the quit keys stay for the menu. A new person
    // needs a higher count.
    s.machine.then([&s] { s.machine.quietPolls(4); });
    s.machine.type(keys::kEnter);
    s.quit();
    s.visitMailingList();
  };
  return {"MailingListAll", screens, {"mailing-list", "--all"}, ""};
}

Choice markList() {
  auto screens = [](ScreensAndCommand& s) {
    s.machine.type('e');
    // Two entries are marked, hence two quiet polls below.
    s.machine.typeText("d+b+");  // DAVIS, then baker: printed in list order
    s.machine.type(keys::kEnter);
    s.machine.then([&s] { s.machine.quietPolls(2); });
    s.machine.type(keys::kEnter);
    s.quit();
    s.visitMailingList();
  };
  // One name lacks its extension and both differ in case from the files DAVIS.ML6 and baker.ml6,
  // so the command has to find them as loosely as this. They are also given in the reverse of list
  // order.
  return {"MailingListMarked", screens, {"mailing-list", "davis", "BAKER.ML6"}, ""};
}

// --- Directory printout: 'l' a name, 'p' print, 'x' exit.
Choice directory() {
  auto screens = [](ScreensAndCommand& s) {
    s.machine.type('l');
    // A relative name, resolved against the test's directory, where SetUp() makes DISKS.
    s.machine.typeText("DISKS");
    s.machine.type(keys::kEnter);
    s.machine.type({'p', keys::kEnter});
    s.quit();
    s.visitDirectoryPrintout();
  };
  return {"DirectoryPrintout", screens, {"directory", "DISKS"}, ""};
}

std::vector<Choice> choices() {
  // Some rows give the fonts in another order or case than the keys do. SixFonts types r, l, b, i,
  // p, u but passes Underline first, so the order of the options must not change the bytes.
  std::vector<Choice> all = {
      label("OneInchTwoCopiesBold", "b+", "02", {"--font", "Bold", "--copies", "2"}),
      label("LinesFromInputFontsInMenuOrder", "u+b+", "01", {"--font", "underline", "--font", "bold"}, true),
      label("SixFonts", "r+l+b+i+p+u+", "01",
            {"--font", "Underline", "--font", "RESET", "--font", "LQ", "--font", "Bold", "--font", "Italic",
             "--font", "Proportional"}),
      label("CondensedTwelveCopies", "c+", "12", {"--font", "Condensed", "--copies", "12"}, true),
      label("NoFontOneCopy", "", "1", {}),
      tallLabel(),
      labelEnvelope("EnvelopeLowerRightDoubleWide", "d+", 'n',
                    {"--font", "Double Wide", "--envelope", "lower-right"}),
      labelEnvelope("EnvelopeTopCentreLqReset", "l+r+", 'y',
                    {"--font", "LQ", "--font", "RESET", "--envelope", "top-centre"}),
      returnEnvelope('n'),
      returnEnvelope('y'),
      envelope("EnvelopeDefaultBorder", std::nullopt, "TO.TXT"),
      envelope("EnvelopeChevronToAnEntryFile", BorderPick{'b', 2, "--border", "Chevron"}, "FENWICK.ML6"),
      envelope("EnvelopeSineWave", BorderPick{'c', 0, "--extra-border", "sine wave"}, "TO.TXT"),
      mailList(),
      markList(),
      directory(),
  };
  // Two tests for each border: 9 pins with one copy and 24 pins with two.
  for (const BorderPick& border : everyBorder()) {
    all.push_back(returnLabels(border, true, "01"));
    all.push_back(returnLabels(border, false, "02"));
  }
  return all;
}

// GoogleTest finds this through the type's namespace and shows the name in its messages; without
// it a failing case would be printed as raw bytes.
void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

class SameBytes : public ScreensAndCommand, public ::testing::WithParamInterface<Choice> {
 protected:
  void SetUp() override {
    ScreensAndCommand::SetUp();
    // The entries go in the top directory, out of alphabetical order, so the order of printing
    // can't come from the order of writing.
    for (const Person& p : kPeople) dir.write(p.file, entryFile(p.lines));
    // The envelope's files, apart from the mailing list's entries.
    dir.makeDirectory("ADDRESS");
    // The third line is empty, so the file ends with a bare newline after "Old Mill House".
    dir.write("ADDRESS/FROM.TXT", joined({kEnvelope[0], kEnvelope[1], kEnvelope[2]}));
    dir.write("ADDRESS/TO.TXT", joined({kEnvelope.begin() + 3, kEnvelope.end()}));
    // The same five lines as TO.TXT in the entry format, so both kinds of addressee file are
    // covered. In the top directory it would be a fifth entry for the mailing list, against four
    // quiet polls.
    dir.write("ADDRESS/FENWICK.ML6", entryFile({kEnvelope.begin() + 3, kEnvelope.end()}));
    dir.makeDirectory("DISKS");
    // Seven names in mixed case, with and without extension: at six to a line they make one full
    // line and a line of one.
    for (const char* file :
         {"LABELS.EXE", "README.TXT", "a.ml6", "Zebra.dat", "MENU.BAT", "notes", "CONFIG.SYS"})
      dir.write(std::string("DISKS/") + file, "x");
  }
};

TEST_P(SameBytes, TheCommandSendsWhatTheScreensSend) {
  const Choice& choice = GetParam();
  // The screens run first and leave their bytes in sent(), which the command's run is then
  // measured against.
  choice.screens(*this);
  // Stops here, because an unfinished visit leaves partial bytes and the comparison would only
  // mislead.
  ASSERT_FALSE(scriptRanOut) << "the screens' script did not reach its end";
  // The address files are named from the test's directory.
  std::vector<std::string> arguments = choice.arguments;
  // FENWICK.ML6 is matched by its full name rather than by extension: BAKER.ML6 names a mailing
  // list entry and must reach the command as it is.
  for (std::string& argument : arguments)
    if (argument.find(".TXT") != std::string::npos || argument == "FENWICK.ML6")
      argument = dir / ("ADDRESS/" + argument);
  const CommandRun run = command(arguments, choice.standardInput);
  EXPECT_EQ(run.status, kPrinted) << run.message;
  // Two empty outputs would be equal too, so this keeps a visit that printed nothing from passing.
  EXPECT_FALSE(sent().empty());
  EXPECT_EQ(run.bytes, sent());
}

// The names become part of the test names, so they must be unique among all choices.
INSTANTIATE_TEST_SUITE_P(Choices, SameBytes, ::testing::ValuesIn(choices()),
                         [](const ::testing::TestParamInfo<Choice>& info) { return info.param.name; });

using LongRun = ScreensAndCommand;

// The command hands a long run to the port many labels at a time: the bytes
// are still those of the screens, which send one label at a time.
TEST_F(LongRun, AMailingListOfManyPagesOfLabelsSendsTheScreensBytes) {
  constexpr int kEntries = 1500;  // some 100 KB of labels
  for (int i = 0; i < kEntries; ++i)
    dir.write("P" + std::to_string(i) + ".ML6",
              entryFile(
                  {"Person " + std::to_string(i), std::to_string(i) + " Long Street", "", "Town", "T1"}));
  machine.type('f');
  // One quiet look per label, as in mailList(), so the count follows kEntries.
  machine.then([this] { machine.quietPolls(kEntries); });
  machine.type(keys::kEnter);
  quit();
  visitMailingList();
  ASSERT_FALSE(scriptRanOut);
  // Guards the point of the test: with fewer or shorter entries the run could drop below 65536
  // bytes and no longer count as long.
  ASSERT_GT(sent().size(), size_t{64} * 1024);
  const CommandRun run = command({"mailing-list", "--all"});
  EXPECT_EQ(run.status, kPrinted) << run.message;
  EXPECT_EQ(run.bytes, sent());
}

}  // namespace
}  // namespace tvx::testing
