#include "borders/border_state.h"

#include <algorithm>
#include <string_view>

namespace tvx {
namespace {

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

uint8_t customColumnValue(const std::string& entry) {
  size_t first = entry.find_first_not_of(' ');
  if (first == std::string::npos) return 0;  // never written: a blank column
  std::string_view text(entry.data() + first, entry.find_last_not_of(' ') + 1 - first);
  if (text.front() == '+') text.remove_prefix(1);
  // A decimal number, read as written (a sign, an exponent, or anything
  // else gives a blank column).
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.size() + fraction.size() == 0 || !allDigits(whole) || !allDigits(fraction)) return 0;
  constexpr unsigned kMost = 255;
  unsigned value = 0;
  for (char digit : whole) value = std::min(value * 10 + static_cast<unsigned>(digit - '0'), kMost + 1);
  // Ties go to the even neighbour, as the program rounds everywhere else.
  if (!fraction.empty()) {
    const bool tie = fraction.front() == '5' && fraction.find_first_not_of('0', 1) == std::string_view::npos;
    if (fraction.front() > '5' || (fraction.front() == '5' && !tie) || (tie && value % 2 == 1)) ++value;
  }
  return static_cast<uint8_t>(std::min(value, kMost));
}

}  // namespace tvx
