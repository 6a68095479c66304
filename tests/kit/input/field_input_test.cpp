// The stand-alone field in window 21: its window and place, its colours,
// the text it starts from, the refusals that send the user back into the
// field, Esc, the exit keys, and the screen it leaves behind.
#include <gtest/gtest.h>

#include "tests/kit/input/input_fixture.h"

namespace tvx {
namespace {

using testing::InputFixture;
namespace k = keys;

// Drives GETFIELD from a prepared script: keys and checks are queued first, because the call runs
// the whole edit and returns when the field ends. A check given to machine.then runs at its place
// among the keys and sees the screen in mid-edit, while the lines after the call see the returned
// text, exit code, allowed characters and the window left behind. An open window 21 keeps its
// place, width and colour for the next call, so the table tests build a new bench for each row.
struct FieldBench : InputFixture {
  FieldBench() { kit.INITWIND(0, 2, 8, 0, 0); }  // the signal beeps, so refusals can be counted

  struct Result {
    std::string text;
    // Starts at -1 so that a code GETFIELD did not set cannot pass for a real exit.
    int code = -1;
    std::string allowed;
  };
  // The text goes in as the start and comes back as the result through the same string, so a
  // cancelled call can return it changed by formatting alone.
  Result get(const std::string& code, int width, const std::string& start, const std::string& title = "",
             int frame = 1, int colour = 0x1E, int row = 10, int column = 10) {
    Result result{start, -1, ""};
    input.GETFIELD(title, code, row, column, width, colour, result.allowed, result.text, result.code, frame);
    return result;
  }
  // Reads from the place the kit reports, so it needs a GETFIELD call that has already placed its
  // window.
  std::string field(int length) const { return text(input.fieldRow(), input.fieldColumn(), length); }
};

struct FieldInput : ::testing::Test, FieldBench {};

TEST_F(FieldInput, ZeroFilledFieldShowsItsStartAndEscReturnsIt) {
  machine.then([&] { EXPECT_EQ(field(2), "07"); });
  machine.type(k::kEscape);
  const Result result = get("P0", 2, "7", "Copies: ", 0, 30, 18, 40);
  EXPECT_EQ(result.code, exit_code::kEscape);
  // Esc gives back the start as the field formatted it, "07", and not the "7" that was passed.
  EXPECT_EQ(result.text, "07");
  EXPECT_EQ(field(2), "07");
}

TEST_F(FieldInput, BorderlessWindowWithTitleIsOneRowAndTheFieldFollowsTheTitle) {
  machine.type(k::kEnter);
  get("P0", 2, "7", "Copies: ", 0, 30, 18, 40);
  const WindowKit::WindowRecord& record = kit.WINDTAB(WindowKit::kFieldWindow);
  EXPECT_EQ(record.top, 18);
  EXPECT_EQ(record.left, 40);
  // The 8 characters of the title, its trailing space included, plus 2 for the field; the field
  // therefore starts at column 40 + 8 = 48.
  EXPECT_EQ(record.width, 10);
  EXPECT_EQ(record.height, 1);
  EXPECT_EQ(input.fieldRow(), 18);
  EXPECT_EQ(input.fieldColumn(), 48);
  EXPECT_EQ(text(18, 40, 10), "Copies: 07");
}

struct PlaceCase {
  const char* title;
  int width;
  int frame;
  int windowWidth;
  int windowHeight;
  int rowOffset;
  int columnOffset;
};

// With a frame of 1 the width is title + field + 4 (5 + 10 + 4 = 19) and the field starts at 2 + 5
// = 7. At 101 the title has its own row, the width is the longer of the two + 4, and the field is
// centred under the title: 16 - 12 leaves 4, half is 2, plus 2 gives column 4. Exact halves go to
// the even number.
const PlaceCase kPlaces[] = {
    {"Copies: ", 2, 0, 10, 1, 0, 8},
    {"", 12, 0, 12, 1, 0, 0},
    {"Name:", 10, 1, 19, 3, 1, 7},
    {"Name:", 10, 11, 19, 3, 1, 7},
    {"File name please", 12, 101, 20, 5, 3, 4},  // extra 4: half is 2
    {"Nine char", 4, 101, 13, 5, 3, 4},          // extra 5: 2.5 goes to 2
    {"Eleven char", 4, 101, 15, 5, 3, 6},        // extra 7: 3.5 goes to 4
    {"Short", 12, 101, 16, 5, 3, 2},             // title shorter than the field
};

TEST_F(FieldInput, WindowSizesAndFieldPlaces) {
  for (const PlaceCase& c : kPlaces) {
    FieldBench fresh;
    fresh.machine.type(k::kEnter);
    fresh.get("A", c.width, "", c.title, c.frame, 0x1E, 5, 20);
    const WindowKit::WindowRecord& record = fresh.kit.WINDTAB(WindowKit::kFieldWindow);
    // The tens digit of the frame asks for a shadow: 11 gives 1, 101 gives 0. It adds two columns
    // and one row to the record but does not move the field, so frame 11 has the same offsets as
    // frame 1.
    const int shadow = c.frame % 100 / 10 ? 1 : 0;
    EXPECT_EQ(record.width, c.windowWidth + 2 * shadow) << c.title << " frame " << c.frame;
    EXPECT_EQ(record.height, c.windowHeight + shadow) << c.title << " frame " << c.frame;
    EXPECT_EQ(fresh.input.fieldRow(), 5 + c.rowOffset) << c.title << " frame " << c.frame;
    EXPECT_EQ(fresh.input.fieldColumn(), 20 + c.columnOffset) << c.title << " frame " << c.frame;
    EXPECT_EQ(fresh.input.fieldWidth(), c.width);
  }
}

TEST_F(FieldInput, CentredWindowPlacesTheFieldFromTheCornerItGot) {
  machine.type(k::kEnter);
  get("A", 10, "", "Name:", 1, 0x1E, 100, 100);
  // 19 wide and 3 high: columns 31 to 49, rows 12 to 14.
  EXPECT_EQ(input.fieldRow(), 13);
  // The 7 is the offset a framed "Name:" has in kPlaces, counted from the centred corner and not
  // from the 100 that was passed.
  EXPECT_EQ(input.fieldColumn(), 31 + 7);
  EXPECT_EQ(text(13, 33, 5), "Name:");
}

struct ColourCase {
  int colour;
  int frame;
  const char* title;
  uint8_t expected;
};

// Foreground and background change places, and the old foreground loses its bright bit to fit the
// three background bits: 0x4F has F on 4, F becomes 7, giving 0x74. Adding 1000 sets bit 8 in the
// result, 0x61 to 0x69. The swap is left out when there is neither frame nor title.
const ColourCase kColours[] = {
    {0x1E, 1, "Name", 0x61},         // yellow on blue gives blue on brown
    {1000 + 0x1E, 1, "Name", 0x69},  // bright
    {0x9E, 1, "Name", 0x61},         // the blink bit goes
    {0x70, 0, "Name", 0x07},        {0x1E, 0, "", 0x1E},  // a bare field keeps the colour
    {0x4F, 101, "Title", 0x74},
};

TEST_F(FieldInput, FieldColours) {
  for (const ColourCase& c : kColours) {
    FieldBench fresh;
    fresh.machine.type(k::kEnter);
    fresh.get("A", 4, "ab", c.title, c.frame, c.colour, 5, 20);
    // "ab" fills two of the four cells, so the blank rest of the field is checked for the colour
    // too.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(fresh.attribute(fresh.input.fieldRow(), fresh.input.fieldColumn() + i), c.expected)
          << "colour " << c.colour << " frame " << c.frame;
  }
}

TEST_F(FieldInput, ANumberThatDoesNotFitIsRefusedAndEditedAgainFromTheTypedText) {
  machine.typeText("123456");
  machine.type(k::kEnter);
  machine.then([&] {
    EXPECT_EQ(machine.beeps(), 1);
    EXPECT_EQ(field(6), "123456");
  });
  // With two decimals 123456 would need nine characters. End puts the cursor behind the 6, three
  // Backspaces leave 123, and "123.00" fills the six columns exactly.
  machine.type({k::kEnd, k::kBackspace, k::kBackspace, k::kBackspace, k::kEnter});
  const Result result = get("2", 6, "");
  EXPECT_EQ(result.text, "123.00");
  EXPECT_EQ(result.code, exit_code::kEnter);
  EXPECT_EQ(result.allowed, "1234567890-.");
  EXPECT_EQ(machine.beeps(), 1);
}

TEST_F(FieldInput, DecimalsBeyondTheFieldAreCut) {
  machine.typeText("12.345");
  machine.type(k::kEnter);
  // All six typed characters fit in 8 columns, so the cut comes from the two decimals of code 2.
  EXPECT_EQ(get("2", 8, "").text, "12.34");
}

TEST_F(FieldInput, AnInvalidDateIsRefusedAndEditedAgain) {
  machine.typeText("02-29-97");
  machine.type(k::kEnter);
  machine.then([&] {
    EXPECT_EQ(machine.beeps(), 1);
    EXPECT_EQ(field(8), "02-29-97");
  });
  // 1997 has no February 29 but 1996 does, so changing the last digit is enough to make the date
  // valid.
  machine.type({k::kEnd, k::kBackspace, '6', k::kEnter});
  const Result result = get("D", 8, "");
  EXPECT_EQ(result.text, "02-29-96");
  EXPECT_EQ(result.allowed, "1234567890-");
}

TEST_F(FieldInput, AnEmptyDateIsAccepted) {
  // The first key typed replaces the starting date, which leaves a blank field; that comes back as
  // an empty string.
  machine.type({k::kSpace, k::kEnter});
  EXPECT_EQ(get("D", 10, "01-01-1990").text, "");
  EXPECT_EQ(machine.beeps(), 0);
}

TEST_F(FieldInput, TheDateFormatGivesTheSeparator) {
  // Format 5 puts the day first and separates with points; 31 could not stand for a month.
  input.SETINPUT(5, 1, "");
  machine.typeText("31-/.12.1999");  // "-" and "/" are not typed
  machine.type(k::kEnter);
  const Result result = get("D", 10, "");
  EXPECT_EQ(result.allowed, "1234567890.");
  EXPECT_EQ(result.text, "31.12.1999");
  EXPECT_EQ(machine.beeps(), 0);
}

TEST_F(FieldInput, EscWithoutExitKeysPutsBackTheStartingText) {
  machine.type({'X', 'Y', k::kEscape});
  const Result result = get("A", 10, "ABC");
  EXPECT_EQ(result.code, exit_code::kEscape);
  EXPECT_EQ(result.text, "ABC");
  // The screen is put back as well as the result, with blanks up to the full width.
  EXPECT_EQ(field(10), "ABC       ");
}

TEST_F(FieldInput, ExitKeysWithoutTheEnterFlag) {
  input.SETINPUT(1, 1, "0");
  machine.type({k::kEnter, 'X', k::kEscape});
  machine.then([&] { EXPECT_EQ(field(4), "AB  "); });  // Esc put the start back and editing goes on
  // End first, because a character typed straight away would replace "AB". Enter and Down do not
  // end this field, so the code that comes back is that of F10.
  machine.type({k::kEnd, 'Y', k::kEnter, k::kDown, k::kF10});
  const Result result = get("A", 4, "AB");
  EXPECT_EQ(result.code, 10);
  EXPECT_EQ(result.text, "ABY");
}

TEST_F(FieldInput, TheEnterFlagLetsEnterEnd) {
  // The R in the list is what lets Enter end the field; compare the test above, where "0" alone
  // does not.
  input.SETINPUT(1, 1, "0R");
  machine.type({'X', k::kEnter});
  EXPECT_EQ(get("A", 4, "AB").code, exit_code::kEnter);
}

TEST_F(FieldInput, EscWithEKeepsWhatWasTypedAndReportsEsc) {
  input.SETINPUT(1, 1, "E");
  machine.type({'X', k::kEscape});
  const Result result = get("A", 4, "AB");
  EXPECT_EQ(result.code, exit_code::kEscape);
  // X was the first key, so it replaced "AB"; with E in the list Esc does not undo that.
  EXPECT_EQ(result.text, "X");
}

TEST_F(FieldInput, ACommaDecimalPoint) {
  // The 0 as second argument makes the comma the decimal point, so the typed "." is dropped and
  // "3,5" is filled to two decimals.
  input.SETINPUT(1, 0, "");
  machine.type({'3', '.', ',', '5', k::kEnter});
  const Result result = get("2", 6, "");
  EXPECT_EQ(result.allowed, "1234567890-,");
  EXPECT_EQ(result.text, "3,50");
}

struct StartCase {
  const char* code;
  int width;
  // A std::string, since a plain character pointer would end at the first zero byte of the row
  // that starts with three of them.
  std::string start;
  const char* shown;
  const char* returned;
};

// Blanks and zero bytes around the text go, and text too long is cut to the width, whereas a
// number too long is dropped whole. Case changes include the umlauts of the DOS character set
// (0x84 to 0x8E). Codes may be written in lower case.
const StartCase kStarts[] = {
    {"A", 6, "  ab  ", "ab    ", "ab"},
    {"A", 6, std::string(3, '\0'), "      ", ""},
    {"A", 3, "ABCDE", "ABC", "ABC"},
    {"U", 4, "abc\x84", "ABC\x8E", "ABC\x8E"},
    {"l", 4, "AB\x9A", "ab\x81 ", "ab\x81"},
    {"0", 3, "12345", "   ", ""},  // a number that does not fit starts empty
    {"2", 8, "5", "5.00    ", "5.00"},
    {"2p", 8, "-5", "-0005.00", "-0005.00"},
};

TEST_F(FieldInput, TheStartingText) {
  for (const StartCase& c : kStarts) {
    FieldBench fresh;
    const std::string& start = c.start;
    fresh.machine.then([&] { EXPECT_EQ(fresh.field(c.width), c.shown) << c.code << " " << c.start; });
    fresh.machine.type(k::kEnter);
    EXPECT_EQ(fresh.get(c.code, c.width, start).text, c.returned) << c.code << " " << c.start;
  }
}

TEST_F(FieldInput, AFieldWithoutAKindTakesOnlyTheCallersCharacters) {
  machine.typeText("abc");
  machine.type(k::kEnter);
  EXPECT_EQ(get("X", 5, "").text, "");
  FieldBench listed;
  // Goes in as the caller's own list. No kind applies at width 9, so this list alone decides: c is
  // dropped and the list comes back unchanged.
  std::string allowed = "ab";
  std::string value;
  int code = 0;
  listed.machine.typeText("abc");
  listed.machine.type(k::kEnter);
  listed.input.GETFIELD("", "D", 10, 10, 9, 0x1E, allowed, value, code, 1);  // a date of width 9
  EXPECT_EQ(value, "ab");
  EXPECT_EQ(allowed, "ab");
}

TEST_F(FieldInput, CursorAndCurrentWindowComeBack) {
  int row = 3, column = 3;
  kit.MAKEWIND(3, "", row, column, 30, 10, 0x70, 1);
  // Hidden before the call, so the test can tell that the field shows the cursor while it edits
  // and hides it again afterwards.
  machine.screen().cursor() = Cursor{2, 3, 6, 7, true};
  machine.then([&] { EXPECT_FALSE(cursor().hidden); });
  machine.type(k::kEnter);
  get("A", 4, "");
  EXPECT_EQ(cursor(), (Cursor{2, 3, 6, 7, true}));
  EXPECT_EQ(kit.currentWindow().number, 3);
  EXPECT_FALSE(kit.innerMode());
  // Window 21 stays open after GETFIELD returns; ENDFIELD is what frees it.
  EXPECT_FALSE(kit.FREEWIND(WindowKit::kFieldWindow));
}

TEST_F(FieldInput, WindowTwentyOneIsReusedUntilEndfield) {
  const auto before = machine.screen().cells();
  machine.type(k::kEnter);
  get("A", 4, "ab", "Name:", 1, 0x1E, 5, 20);
  const int row = input.fieldRow(), column = input.fieldColumn();
  machine.type(k::kEnter);
  get("A", 9, "cd", "Other:", 1, 0x70, 15, 40);  // place, width and colour are those of the open window
  EXPECT_EQ(input.fieldRow(), row);
  EXPECT_EQ(input.fieldColumn(), column);
  EXPECT_EQ(text(row, column, 4), "cd  ");
  // Still the swap of the first call's 0x1E; the 0x70 of the second would have given 0x07.
  EXPECT_EQ(attribute(row, column), 0x61);
  input.ENDFIELD(1);
  EXPECT_TRUE(kit.FREEWIND(WindowKit::kFieldWindow));
  EXPECT_EQ(machine.screen().cells(), before);
  input.ENDFIELD(1);  // closing a closed field changes nothing
  EXPECT_EQ(machine.screen().cells(), before);
}

TEST_F(FieldInput, EndfieldWithoutRestoreLeavesTheWindowOnTheScreen) {
  machine.type(k::kEnter);
  get("A", 4, "ab", "Name:", 1, 0x1E, 5, 20);
  const auto shown = machine.screen().cells();
  input.ENDFIELD(0);
  // The number is free again although the picture stays.
  EXPECT_TRUE(kit.FREEWIND(WindowKit::kFieldWindow));
  EXPECT_EQ(machine.screen().cells(), shown);
}

TEST_F(FieldInput, FmtnumUsesTheDecimalsOfTheLastFieldAndTheDecimalPoint) {
  input.SETINPUT(1, 0, "");
  machine.type(k::kEnter);
  get("3", 8, "");
  std::string number = "2,5";
  input.FMTNUM(number, 9, 1);
  // The last field had code 3, hence three decimals. A last argument of 1 fills with zeros to 9
  // characters; 0 below leaves the number at its own length.
  EXPECT_EQ(number, "00002,500");
  number = "-2";
  input.FMTNUM(number, 9, 0);
  EXPECT_EQ(number, "-2,000");
}

TEST_F(FieldInput, AWindowThatDoesNotFitCancelsWithoutWaiting) {
  const auto before = machine.screen().cells();
  // 70 for the title, 10 for the field and 4 for the frame make 84 columns, more than the 80 of
  // the screen.
  const Result result = get("A", 10, "keep", std::string(70, 'T'), 1, 0x1E, 5, 5);
  EXPECT_EQ(result.code, exit_code::kEscape);
  EXPECT_EQ(result.text, "keep");
  EXPECT_EQ(machine.keyboardWaits(), 0);
  EXPECT_EQ(machine.screen().cells(), before);
  EXPECT_FALSE(kit.innerMode());
}

TEST_F(FieldInput, AnInputCutShortLeavesTheKitAsItWas) {
  int row = 3, column = 3;
  kit.MAKEWIND(3, "", row, column, 30, 10, 0x70, 1);
  machine.screen().cursor() = Cursor{2, 3, 6, 7, true};
  // No key that ends the field follows, so the exception leaves through GETFIELD, which must
  // restore cursor, mode and current window on that way out too.
  machine.type('X');
  EXPECT_THROW(get("A", 4, ""), testing::ScriptExhausted);
  EXPECT_EQ(cursor(), (Cursor{2, 3, 6, 7, true}));
  EXPECT_FALSE(kit.innerMode());
  EXPECT_EQ(kit.currentWindow().number, 3);
}

// A field alone takes the first line of a paste, by its own rules; the line
// end does not end it (that is the user's Enter) and the rest is dropped.
TEST_F(FieldInput, APasteTypesItsFirstLineIntoAFieldAlone) {
  machine.paste("smith\njones");
  machine.type(k::kEnter);
  const Result upper = get("U", 8, "");
  EXPECT_EQ(upper.code, exit_code::kEnter);
  EXPECT_EQ(upper.text, "SMITH");

  machine.paste("12ab34");
  machine.type(k::kEnter);
  // Window 21 is still open from the first field, but the kind is taken from this call, so the
  // letters of the paste are dropped.
  const Result number = get("0", 5, "");
  EXPECT_EQ(number.text, "1234") << "a number field types its digits only";
  EXPECT_TRUE(machine.scriptDone());
}

// Text typed at once (a key that types several characters, or a control
// code's glyph) goes into the field as characters, as far as it has room:
// the glyphs of 14 to 31 are typed, 1 to 13 are not, and none of them acts
// as Esc, Enter, Tab or Backspace.
TEST(FieldInputTyped, TextTypedAtOnceIsCharactersUpToTheFieldsWidth) {
  const struct {
    const char* typed;
    int width;
    const char* shown;
  } cases[] = {
      {"EUR", 8, "EUR"},
      {"(TM)", 3, "(TM"},
      {"\x1b", 4, "\x1b"},
      {"\x01\x08\x09\x0d\x0e\x1b\x1f", 8, "\x0e\x1b\x1f"},
  };
  for (const auto& c : cases) {
    FieldBench bench;
    bench.machine.paste(c.typed);
    bench.machine.then(
        [&] { EXPECT_EQ(bench.field(static_cast<int>(std::string(c.shown).size())), c.shown) << c.typed; });
    // Had a pasted 0x1B acted as Esc, the exit code would differ; had 0x0D acted as Enter, this
    // key would be left over in the script.
    bench.machine.type(k::kEnter);
    const FieldBench::Result result = bench.get("A", c.width, "");
    EXPECT_EQ(result.code, exit_code::kEnter) << "the field stayed open until Enter: " << c.typed;
    EXPECT_EQ(result.text, c.shown);
    EXPECT_TRUE(bench.machine.scriptDone());
  }
}

}  // namespace
}  // namespace tvx
