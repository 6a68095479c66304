// The date check of date fields: month, year and day in the order of the
// date format, with the format's separator at characters 3 and 6.
#include <string>

#include "kit/input/input_kit.h"

namespace tvx {

namespace {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2099;
constexpr int kShortYearBase = 1900;  // two-digit years of 8-wide fields

// The number of the two characters from `at` (0-based), or -1 when they are
// not two digits.
int twoDigits(const std::string& text, size_t at) {
  if (text.size() < at + 2) return -1;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

int lastDay(int month, int year) {
  switch (month) {
    case 2: return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

}  // namespace

char dateSeparator(int dateFormat) {
  constexpr char kSeparators[] = "-/-/.";  // by date format 1 to 5
  return kSeparators[(dateFormat < 1 || dateFormat > 5 ? 1 : dateFormat) - 1];
}

bool validDate(const std::string& text, int width, int dateFormat) {
  if (dateFormat < 1 || dateFormat > 5) dateFormat = 1;
  const bool monthFirst = dateFormat <= 2;
  const size_t monthAt = monthFirst ? 0 : 3;
  const size_t dayAt = monthFirst ? 3 : 0;

  const int month = twoDigits(text, monthAt);
  if (month < 1 || month > 12) return false;

  // The year: every character from the seventh on, at most four, all digits.
  if (text.size() < 7 || text.size() > 10) return false;
  int year = 0;
  for (size_t i = 6; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    year = year * 10 + (text[i] - '0');
  }
  if (width == 8 && year >= 1 && year <= 99) year += kShortYearBase;
  if (year < kFirstYear || year > kLastYear) return false;

  const int day = twoDigits(text, dayAt);
  if (day < 1 || day > lastDay(month, year)) return false;

  const char separator = dateSeparator(dateFormat);
  return text[2] == separator && text[5] == separator;
}

}  // namespace tvx
