/*
 * Paints the main screen from back to front with direct text output, each later layer overwriting
 * part of the earlier ones: two shades, the repeated name, then the date and weekday boxes. Both
 * boxes take their values from the machine's date at the moment of painting, so they do not change
 * until the screen is painted again.
 */
#include "shell/main_screen.h"
#include "kit/windows/colours.h"

#include <array>
#include <cstdio>

namespace tvx {
namespace {

const std::array<std::string, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

constexpr char kTileText[] = "TORVENIX";
constexpr std::array<int, 4> kTileRows = {4, 10, 16, 22};
constexpr std::array<int, 4> kTileColumns = {7, 27, 47, 67};

// The count must not be negative, since the cast to size_t would make it huge.
std::string repeated(int count, int character) {
  return std::string(static_cast<size_t>(count), static_cast<char>(character));
}

std::string dosDateText(const DosDate& date) {
  char text[16];
  // The remainders hold the fields to two, two and four digits, so a date takes 10 characters plus
  // the terminator and fits the buffer.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100, date.year % 10000);
  return text;
}

}  // namespace

int WEEKDAY(Machine& machine, int& day) {
  // The machine counts from 0 for Sunday, so 0 gives 1 and 6 gives 7. The result goes out both
  // through the parameter and as the return value.
  day = machine.today().weekday % 7 + 1;
  return day;
}

// Adding 7 before the remainder keeps the index from going negative for 0, which wraps to
// Saturday; 1 gives index 0, Sunday.
const std::string& weekdayName(int day) { return kWeekdayNames[static_cast<size_t>((day - 1 + 7) % 7)]; }

void paintMainScreen(WindowKit& kit) {
  constexpr int kDarkShade = 178;
  constexpr int kLightShade = 176;
  for (int row = 1; row <= 25; ++row)
    kit.FASTPRT(repeated(80, kDarkShade), row, 1, Colour::kDarkGrey, Colour::kBlue);
  // Starts one row and two columns in, leaving the dark shade visible as a border around the
  // screen.
  for (int row = 2; row <= 24; ++row)
    kit.FASTPRT(repeated(76, kLightShade), row, 3, Colour::kWhite, Colour::kBlue);
  for (int row : kTileRows)
    for (int column : kTileColumns) kit.FASTPRT(kTileText, row, column, Colour::kBrown, Colour::kBlue);

  // Date box with its shadow.
  kit.FASTPRT(repeated(2, kDarkShade), 2, 65, Colour::kBlue, Colour::kDarkGrey);
  kit.FASTPRT(repeated(14, kDarkShade), 3, 65, Colour::kBlue, Colour::kDarkGrey);
  kit.FASTPRT(repeated(12, ' '), 2, 67, Colour::kLightGrey, Colour::kBlue);
  kit.FASTPRT(dosDateText(kit.machine().today()), 2, 68, Colour::kLightCyan, Colour::kBlue);

  // Weekday box, as wide as the name, with its shadow.
  int day = 0;
  const std::string& name = weekdayName(WEEKDAY(kit.machine(), day));
  const int length = static_cast<int>(name.size());
  // For "Monday", length 6, the shadow fills columns 3 to 12 of row 3 and columns 11 and 12 of row
  // 2, the box columns 3 to 10, and the name columns 4 to 9.
  kit.FASTPRT(repeated(length + 4, kDarkShade), 3, 3, Colour::kBlue, Colour::kDarkGrey);
  kit.FASTPRT(repeated(2, kDarkShade), 2, length + 5, Colour::kBlue, Colour::kDarkGrey);
  kit.FASTPRT(repeated(length + 2, ' '), 2, 3, Colour::kLightGrey, Colour::kBlue);
  kit.FASTPRT(name, 2, 4, Colour::kLightCyan, Colour::kBlue);
}

}  // namespace tvx
