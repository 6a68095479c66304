// The envelopes feature end to end: keys in, exact printer bytes and screen
// cells out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "border_editor/custom_border_editor.h"
#include "borders/border_catalogue.h"
#include "envelopes/envelopes.h"
#include "tests/borders/expected_strips.h"
#include "tests/support/border_choice.h"
#include "tests/support/feature_scenario.h"

namespace tvx::testing {
namespace {

// An expected return address line; `centre` is the number of blanks printed before the text. The
// values used here equal (25 - length) / 2 rounded down: "Tom Price" has 9 characters, so 8, and
// an empty line gets 12.
struct Centred {
  std::string text;
  int centre;
};

const std::string kReset = printerReset();

// Builds the whole job in the order it must be sent: upper strip, return address, lower strip,
// addressee, form feed. `custom` matters only when `border` is the custom one.
std::string envelopeBytes(const std::vector<Centred>& returnAddress,
                          const std::vector<std::string>& addressee, int border,
                          const std::array<int, 25>& custom = {}) {
  std::string out = bytes({27, 48}) + strips::expectedStrip(border, 1, 1, 0, custom);
  // Emphasized and condensed print are for the return address alone; the codes after the loop turn
  // both off before the lower strip.
  out += bytes({27, 69, 15, 27, 74, 11});
  for (const Centred& line : returnAddress) out += std::string(line.centre, ' ') + line.text + "\r\n";
  out += bytes({27, 74, 12, 18, 27, 70});
  out += strips::expectedStrip(border, 2, 1, 0, custom);
  // ESC 2 goes back from the 1/8 inch line spacing set by the first two bytes to 1/6 inch, so the
  // seven line feeds below move down at that wider spacing.
  out += bytes({27, 50, 27, 69});
  for (int i = 0; i < 7; ++i) out += "\r\n";
  for (const std::string& line : addressee) out += std::string(45, ' ') + line + "\r\n";
  out += bytes({27, 70, 13, 10, 12});
  return out;
}

// The eight fields in the order they are typed, three of return address and five of addressee. The
// two constants below hold the same lines split there, so they must change together.
const std::vector<std::string> kLines = {"Tom Price",       "Old Mill House", "",
                                         "Mrs J. Fenwick",  "The Lodge",      "",
                                         "Upper Cray Road", "Sidcup DA14 5XX"};
const std::vector<Centred> kReturnAddress = {{"Tom Price", 8}, {"Old Mill House", 5}, {"", 12}};
const std::vector<std::string> kAddressee = {"Mrs J. Fenwick", "The Lodge", "", "Upper Cray Road",
                                             "Sidcup DA14 5XX"};

// Each test queues keys and checks first, and run() then plays them through the feature. `data`
// and `borders` belong to the fixture, so they outlive a run and a test can visit twice.
struct Envelopes : FeatureScenario<> {
  EnvelopeData data;
  BorderState borders;

  void run() { runEnvelopes(kit, input, printer, data, borders); }

  // "A. Make/Edit Data": return address and addressee, then F10.
  void typeLines(const std::vector<std::string>& lines) { typeLinesInto('a', lines); }
  // The border `name` from "B. Standard Borders" or "C. Extra Borders/24-pin".
  void chooseBorder(std::string_view name, BorderList list = BorderList::kStandard) {
    const BorderChoice choice = borderChoice(name, list);
    chooseFromList(choice.menuKey, choice.downs);
  }
  void print() { machine.type({'d', keys::kEnter}); }
};

TEST_F(Envelopes, DefaultBorderEnvelope) {
  typeLines(kLines);
  print();
  quit();
  run();
  EXPECT_EQ(sent(), kReset + envelopeBytes(kReturnAddress, kAddressee, kDefaultBorderNumber));
}

TEST_F(Envelopes, TwentyFourPinBorder) {
  typeLines(kLines);
  chooseBorder("Small Chain", BorderList::kTwentyFourPin);
  machine.then([&] { EXPECT_EQ(text(10, 50, 19), "Small Chain        "); });
  print();
  quit();
  run();
  // Border 8 is a downloaded character, so its strip ignores the edge and both strips are the same
  // bytes.
  EXPECT_EQ(sent(), kReset + envelopeBytes(kReturnAddress, kAddressee, 8));
}

TEST_F(Envelopes, EmptyLinesStillEndTheirLinesAndTheFormFeedComesLast) {
  print();
  quit();
  run();
  EXPECT_EQ(sent(), kReset + envelopeBytes({{"", 12}, {"", 12}, {"", 12}}, {"", "", "", "", ""}, 4));
  EXPECT_EQ(sent().back(), '\x0c');
}

TEST_F(Envelopes, LongestAddresseeLineReachesColumn75) {
  const std::string longest(30, 'W');
  std::vector<std::string> lines = {"a", "abcdefghijklmnopqrstuvwx", "ab", longest, "", "", "", ""};
  typeLines(lines);
  print();
  quit();
  run();
  EXPECT_EQ(sent(), kReset + envelopeBytes({{"a", 12}, {"abcdefghijklmnopqrstuvwx", 0}, {"ab", 11}},
                                           {longest, "", "", "", ""}, 4));
  // Looks for the line on its own as well: the leading line feed pins the count to exactly 45
  // blanks, and 45 + 30 ends at column 75.
  EXPECT_NE(sent().find("\n" + std::string(45, ' ') + longest + "\r\n"), std::string::npos);
}

TEST_F(Envelopes, BorderNameFieldIsNineteenColumns) {
  // The label takes 8 columns from 42, so the name begins at 50. The later checks compare all 19
  // columns, so remains of a longer name would show, as when "Rope" follows "Single Line".
  machine.then([&] { EXPECT_EQ(text(10, 42, 18), "BORDER: Box-in-Box"); });
  chooseBorder("Single Line");
  machine.then([&] {
    EXPECT_EQ(text(10, 50, 19), "Single Line        ");
    EXPECT_TRUE(attributesAre(machine.screen(), 10, 50, 19, 0x1F));
  });
  chooseBorder("Rope");
  machine.then([&] { EXPECT_EQ(text(10, 50, 19), "Rope               "); });
  chooseBorder("Custom");
  machine.then([&] { EXPECT_EQ(text(10, 50, 19), "Custom             "); });
  quit();
  run();
}

TEST_F(Envelopes, EscInTheListOrAtTheReadyPromptPrintsNothing) {
  typeLines(kLines);
  machine.type({'c', keys::kDown, keys::kEscape});  // border unchanged
  machine.then([&] { EXPECT_EQ(text(10, 50, 10), "Box-in-Box"); });
  machine.type({'d', keys::kEscape});
  quit();
  run();
  EXPECT_EQ(sent(), kReset);
}

TEST_F(Envelopes, PrinterOffAtEntrySendsNoResetAndThePromptCanBeLeft) {
  machine.printer().switchOff();
  typeLines(kLines);
  machine.type('d');
  machine.then([&] { EXPECT_EQ(text(16, 27, 27), "Please turn your printer on"); });
  machine.type(keys::kEscape);
  machine.then([&] { machine.printer().switchOn(); });
  print();
  quit();
  run();
  // No kReset here: the printer was off when the feature was entered, and switching it on later
  // does not bring the reset.
  EXPECT_EQ(sent(), envelopeBytes(kReturnAddress, kAddressee, 4));
}

TEST_F(Envelopes, LinesSurviveASecondVisitAndTheBorderStartsAgain) {
  typeLines(kLines);
  chooseBorder("Single Line");
  quit();
  run();
  // Drops the first visit's reset, so the bytes compared below are the second visit's alone.
  machine.printer().clearBytes();
  machine.then([&] { EXPECT_EQ(text(10, 50, 10), "Box-in-Box"); });
  print();
  quit();
  run();
  EXPECT_EQ(sent(), kReset + envelopeBytes(kReturnAddress, kAddressee, 4));
}

TEST_F(Envelopes, ShowsItsPanelAndMenu) {
  machine.then([&] {
    EXPECT_EQ(text(5, 46, 17), "[ ENVELOPE DATA ]");
    EXPECT_EQ(text(6, 37, 36), "Return Address data(top-left corner)");
    EXPECT_EQ(text(12, 37, 36), "TO: or Addressee(center of envelope)");
    EXPECT_EQ(text(17, 39, 4), "data");
    EXPECT_EQ(text(5, 13, 8), "[ MENU ]");
    EXPECT_EQ(text(6, 6, 17), "A. Make/Edit Data");
    EXPECT_EQ(text(21, 18, 36), "Enter or Edit name and address data.");
  });
  machine.type('d');
  machine.then([&] {
    EXPECT_EQ(text(18, 24, 30), "Position envelope for one copy");
    EXPECT_EQ(text(20, 24, 33), "When printer is ready press ENTER");
  });
  machine.type(keys::kEscape);
  quit();
  run();
}

TEST_F(Envelopes, QuitGivesTheScreenBack) {
  machine.screen().clear(0x1E);
  const auto before = machine.screen().cells();
  typeLines(kLines);
  chooseBorder("Rope", BorderList::kTwentyFourPin);
  print();
  quit();
  run();
  EXPECT_EQ(machine.screen().cells(), before);
  for (int w = 1; w <= 25; ++w) EXPECT_TRUE(kit.FREEWIND(w)) << "window " << w;
  EXPECT_FALSE(kit.messageLineOpen());
}

TEST_F(Envelopes, PrinterFailureIsReportedAndLeavesNoWindow) {
  const auto before = machine.screen().cells();
  typeLines(kLines);
  machine.type('d');
  // Writes start to fail only once the ready prompt is up, so the fault hits the job and not the
  // reset on entry.
  machine.then([&] { machine.printer().failWrites(true); });
  machine.type(keys::kEnter);
  machine.then([&] {
    bool shown = false;
    for (int row = 1; row <= 25; ++row)
      shown = shown ||
              text(row, 1, 80).find("Printer failed - the job was not finished.") != std::string::npos;
    EXPECT_TRUE(shown);
  });
  machine.type(keys::kEnter);
  machine.then([&] { machine.printer().failWrites(false); });
  print();
  quit();
  run();
  // Nothing of the failed job is expected, and the second attempt sends the whole envelope from
  // its start.
  EXPECT_EQ(sent(), kReset + envelopeBytes(kReturnAddress, kAddressee, 4));
  EXPECT_EQ(machine.screen().cells(), before);
  for (int w = 1; w <= 25; ++w) EXPECT_TRUE(kit.FREEWIND(w)) << "window " << w;
}

// A border drawn in the editor, then chosen as "Custom" for an envelope.
TEST_F(Envelopes, CustomBorderDrawnWithTheKeys) {
  // A zigzag: the bottom cell of column 1, one row higher in each column.
  machine.type(keys::kSpace);
  for (int c = 2; c <= 8; ++c) machine.type({keys::kUp, keys::kRight, keys::kSpace});
  machine.type(keys::kEnter);
  // Runs at once on the keys queued so far, so the editor's keys must come before it and the
  // envelope's after. The drawing reaches the envelope through `borders`.
  EditCustomBorder(kit, borders);

  typeLines(kLines);
  chooseBorder("Custom");
  print();
  quit();
  run();
  std::array<int, 25> columns{};
  // Bit 0 is the bottom cell, so the climb gives 1, 2, 4 and so on up to 128 in column 8; the
  // other 17 columns stay 0.
  for (int c = 0; c < 8; ++c) columns[c] = 1 << c;
  EXPECT_EQ(sent(), kReset + envelopeBytes(kReturnAddress, kAddressee, kCustomBorderNumber, columns));
}

}  // namespace
}  // namespace tvx::testing
