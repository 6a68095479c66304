// Defining input screens: the faults that reject a definition, the packed
// field records and the restriction text that an accepted one keeps.
#include <gtest/gtest.h>

#include "tests/kit/input/input_fixture.h"

namespace tvx {
namespace {

using testing::InputFixture;

// Checks what DEFSCREEN accepts, which error it returns otherwise and what it stores. Definitions
// go in as flat lists of six values per field closed by 9999; the result comes back in the
// argument that carried the screen width, unchanged on success and replaced by an error code on
// refusal. The stored form is then read through screenDefinition: seven bytes per field, one
// shared restriction text, the exit mask and the active colour. Whether a screen can be run
// depends on its usable flag, which has to agree with the returned result.
struct RejectionCase {
  const char* what;
  std::vector<int> definitions;
  int expected;
};

// Column plus width may not exceed the screen width: 50 + 30 is 80 and passes, 51 + 30 is refused.
// Six decimals need seven places, the point and six digits. Codes are taken apart from the top:
// 11128 loses 10000, 1000 and 100 and leaves kind 28, which is not accepted, while 31127 leaves
// 27, which is.
const RejectionCase kRejections[] = {
    {"date of width 9", {8, 1, 1, 9, 7, 99, 9999}, screen_error::kFieldWidth},
    {"date of width 8 is fine", {8, 1, 1, 8, 7, 99, 9999}, 80},
    {"date of width 10 is fine", {8, 1, 1, 10, 7, 99, 9999}, 80},
    {"kind 9", {9, 1, 1, 5, 7, 99, 9999}, screen_error::kFieldCode},
    {"kind 18", {18, 1, 1, 5, 7, 99, 9999}, screen_error::kFieldCode},
    {"kind 26", {26, 1, 1, 5, 7, 99, 9999}, screen_error::kFieldCode},
    {"kind 28", {28, 1, 1, 5, 7, 99, 9999}, screen_error::kFieldCode},
    {"negative code", {-1, 1, 1, 5, 7, 99, 9999}, screen_error::kFieldCode},
    {"1128 after the ten thousands", {11128, 1, 1, 5, 7, 99, 9999}, screen_error::kFieldCode},
    {"40000 leaves 10000", {40007, 1, 1, 5, 7, 99, 9999}, screen_error::kFieldCode},
    {"column 51 width 30", {7, 6, 51, 30, 112, 99, 9999}, screen_error::kFieldPosition},
    {"column 50 width 30 is fine", {7, 6, 50, 30, 112, 99, 9999}, 80},
    {"row 0", {7, 0, 1, 5, 7, 99, 9999}, screen_error::kFieldPosition},
    {"row 26", {7, 26, 1, 5, 7, 99, 9999}, screen_error::kFieldPosition},
    {"row 25 is fine", {7, 25, 1, 5, 7, 99, 9999}, 80},
    {"column 0", {7, 1, 0, 5, 7, 99, 9999}, screen_error::kFieldPosition},
    {"row above 255", {7, 256, 1, 5, 7, 99, 9999}, screen_error::kFieldPosition},
    {"width above 255", {7, 1, 1, 256, 7, 99, 9999}, screen_error::kFieldWidth},
    {"text of width 0", {7, 1, 1, 0, 7, 99, 9999}, screen_error::kFieldWidth},
    {"text of width 80", {7, 1, 1, 80, 7, 99, 9999}, screen_error::kFieldWidth},
    {"number width 16", {0, 1, 1, 16, 7, 99, 9999}, screen_error::kFieldWidth},
    {"six decimals in 6", {6, 1, 1, 6, 7, 99, 9999}, screen_error::kFieldWidth},
    {"six decimals in 7 is fine", {6, 1, 1, 7, 7, 99, 9999}, 80},
    {"zero-filled six decimals in 6", {16, 1, 1, 6, 7, 99, 9999}, screen_error::kFieldWidth},
    {"all display-only", {107, 1, 1, 5, 7, 99, 117, 2, 1, 5, 7, 99, 9999}, screen_error::kNoActiveField},
    {"empty definition", {9999}, screen_error::kNoActiveField},
    {"no end value at all", {}, screen_error::kNoActiveField},
    {"a row cut short", {7, 1, 1, 5, 7, 99, 7, 2, 1}, screen_error::kFieldCode},
    {"the first faulty field decides",
     {7, 1, 1, 0, 7, 99, 9, 2, 1, 5, 7, 99, 9999},
     screen_error::kFieldWidth},
    {"byte limits are checked before the fields",
     {9, 1, 1, 5, 7, 99, 7, 300, 1, 5, 7, 99, 9999},
     screen_error::kFieldPosition},
    {"display-only drops the additions", {31127, 1, 1, 5, 7, 99, 7, 2, 1, 5, 7, 99, 9999}, 80},
};

TEST(DefineScreen, RejectionsAndAcceptances) {
  for (const RejectionCase& c : kRejections) {
    InputFixture fixture;
    EXPECT_EQ(fixture.define(1, c.definitions), c.expected) << c.what;
    // A refused definition still leaves an entry to look up, so the pointer can be used here; only
    // its flag says that it must not be run.
    EXPECT_EQ(fixture.input.screenDefinition(1)->usable, c.expected == 80) << c.what;
  }
}

TEST(DefineScreen, ScreenNumbersOutsideOneToTenAreRefused) {
  for (int screen : {-1, 0, 11, 100}) {
    InputFixture fixture;
    EXPECT_EQ(fixture.define(screen, {7, 1, 1, 5, 7, 99, 9999}), screen_error::kScreenNumber) << screen;
  }
  InputFixture fixture;
  EXPECT_EQ(fixture.define(10, {7, 1, 1, 5, 7, 99, 9999}), 80);
  // Numbers outside the range have no entry at all, so the lookup gives a null pointer that
  // callers must check for.
  EXPECT_EQ(fixture.input.screenDefinition(11), nullptr);
}

TEST(DefineScreen, TheWidthLimitComesFromTheCaller) {
  InputFixture fixture;
  // Goes in as the width limit and comes out as width or error. With 40, a field at column 20 of
  // width 20 just fits, and one at column 21 does not.
  int widthOrError = 40;
  fixture.input.DEFSCREEN(1, widthOrError, "", {7, 1, 20, 20, 7, 99, 9999}, {}, 0);
  EXPECT_EQ(widthOrError, 40);
  widthOrError = 40;
  fixture.input.DEFSCREEN(1, widthOrError, "", {7, 1, 21, 20, 7, 99, 9999}, {}, 0);
  EXPECT_EQ(widthOrError, screen_error::kFieldPosition);
}

// A restriction is stored behind a single length byte, so 255 characters are the longest possible.
TEST(DefineScreen, RestrictionsBeyondThePackedFormAreRefused) {
  InputFixture fixture;
  EXPECT_EQ(fixture.define(1, {7, 1, 1, 5, 7, 99, 9999}, {std::string(256, 'a')}),
            screen_error::kRestrictionTooLong);
  EXPECT_EQ(fixture.define(1, {7, 1, 1, 5, 7, 99, 9999}, {std::string(255, 'a')}), 80);

  // Four restrictions of 250 take 1004 bytes; a fifth would pass 1023.
  std::vector<int> five;
  for (int row = 1; row <= 5; ++row) five.insert(five.end(), {7, row, 1, 5, 7, 99});
  five.push_back(9999);
  const std::vector<std::string> restrictions(5, std::string(250, 'b'));
  EXPECT_EQ(fixture.define(1, five, restrictions), screen_error::kRestrictionTooLong);
  // Five fields with four restrictions are accepted: the list may be shorter than the fields, and
  // the last field then has none.
  EXPECT_EQ(fixture.define(1, five, {restrictions.begin(), restrictions.begin() + 4}), 80);
  EXPECT_EQ(fixture.input.screenDefinition(1)->restrictionText.size(), 1004u);

  // Restrictions of number and display-only fields are not kept at all.
  EXPECT_EQ(fixture.define(1, {2, 1, 1, 5, 7, 99, 107, 2, 1, 5, 7, 99, 7, 3, 1, 5, 7, 99, 9999},
                           {std::string(300, 'c'), std::string(300, 'd'), ""}),
            80);
  // The two 300-character texts would be too long for a text field; here they are passed over
  // before their length matters.
  EXPECT_EQ(fixture.input.screenDefinition(1)->restrictionText, "");
}

TEST(DefineScreen, PackedRecordsAndRestrictionText) {
  InputFixture fixture;
  const std::vector<int> definitions = {
      7,     6,  44, 30, 112,  99,  // text
      10002, 7,  44, 8,  30,   99,  // two decimals, leave-exit
      1017,  8,  10, 5,  0x9F, 99,  // upper case, auto-advance, blink dropped
      30007, 9,  1,  3,  7,    99,  // selection
      20027, 10, 1,  4,  7,    99,  // lower case, leave-exit-if-changed
      10112, 11, 1,  6,  7,    99,  // display-only zero-filled two decimals: additions dropped
      108,   12, 1,  10, 7,    99,  // display-only date
      9999};
  // Matched to the fields by position. The "12" belongs to a number field and so does not appear
  // in the stored text.
  const std::vector<std::string> restrictions = {"", "12", "ABC", "", "xyz", "", ""};
  ASSERT_EQ(fixture.define(3, definitions, restrictions, "0u", 200), 80);
  const InputKit::ScreenDefinition& screen = *fixture.input.screenDefinition(3);
  using Bytes = std::array<uint8_t, 7>;
  // Each record holds kind character, row, column, width, colour, restriction position and flags.
  // Display-only adds 100 to the kind character. Positions count from 1 and point at the length
  // byte: "ABC" takes bytes 1 to 4, so "xyz" starts at 5, and 0 means no restriction. The last
  // byte has 0x08 for auto-advance, 0x10 for leave-exit, 0x20 for leave-exit-if-changed and 0x40
  // for selection.
  const Bytes expected[] = {
      {'A', 6, 44, 30, 112, 0x00, 0x00},     {'2', 7, 44, 8, 30, 0x00, 0x10},
      {'U', 8, 10, 5, 0x1F, 0x01, 0x08},     {'A', 9, 1, 3, 7, 0x00, 0x40},
      {'L', 10, 1, 4, 7, 0x05, 0x20},        {'<' + 100, 11, 1, 6, 7, 0x00, 0x00},
      {'D' + 100, 12, 1, 10, 7, 0x00, 0x00},
  };
  ASSERT_EQ(screen.fields.size(), std::size(expected));
  for (size_t i = 0; i < screen.fields.size(); ++i)
    EXPECT_EQ(screen.fields[i].bytes, expected[i]) << "field " << i + 1;
  // The literals are split because a hex escape takes in every hex digit that follows, and A, B
  // and C are hex digits.
  EXPECT_EQ(screen.restrictionText, std::string("\x03" "ABC" "\x03" "xyz"));
  EXPECT_EQ(screen.activeColour, 200 % 128);
  // "0" sets bit 10, the number that F10 also returns as exit code, and "u" adds Page Up.
  EXPECT_EQ(screen.exitMask, (1 << 10) | InputKit::kMaskPageUp);
  EXPECT_TRUE(screen.fields[5].displayOnly());
  EXPECT_EQ(screen.fields[5].kindCharacter(), '<');
  EXPECT_FALSE(screen.fields[4].displayOnly());
}

// "0" alone would set bit 10 of the mask, but in "R0" it sets nothing, and the R does not switch
// on the kit's enter flag either.
TEST(DefineScreen, AScreenExitStringIgnoresTheEnterFlag) {
  InputFixture fixture;
  ASSERT_EQ(fixture.define(1, {7, 1, 1, 5, 7, 99, 9999}, {}, "R0"), 80);
  EXPECT_EQ(fixture.input.screenDefinition(1)->exitMask, 0);
  EXPECT_FALSE(fixture.input.enterFlag());
}

TEST(DefineScreen, RedefiningReplacesAndARejectionMakesTheScreenUnusable) {
  InputFixture fixture;
  ASSERT_EQ(fixture.define(2, {7, 1, 1, 5, 7, 99, 7, 2, 1, 5, 7, 99, 9999}), 80);
  EXPECT_EQ(fixture.input.screenDefinition(2)->fields.size(), 2u);
  ASSERT_EQ(fixture.define(2, {17, 4, 1, 5, 7, 99, 9999}), 80);
  EXPECT_EQ(fixture.input.screenDefinition(2)->fields.size(), 1u);
  // The refusal also takes away the accepted definition that screen 2 had before, so a program
  // cannot go on running the old one.
  EXPECT_EQ(fixture.define(2, {9, 4, 1, 5, 7, 99, 9999}), screen_error::kFieldCode);
  EXPECT_FALSE(fixture.input.screenDefinition(2)->usable);
}

}  // namespace
}  // namespace tvx
