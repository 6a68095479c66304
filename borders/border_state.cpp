#include "borders/border_state.h"

#include <charconv>
#include <cmath>

namespace tvx {

uint8_t customColumnValue(const std::string& entry) {
  size_t first = entry.find_first_not_of(' ');
  if (first == std::string::npos) return 0;  // never written: a blank column
  size_t last = entry.find_last_not_of(' ');
  const char* begin = entry.data() + first;
  const char* end = entry.data() + last + 1;
  if (*begin == '+') ++begin;
  double value = 0;
  auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return 0;
  // Ties go to the even neighbour, as the program rounds everywhere else.
  value = std::nearbyint(value);
  if (value <= 0) return 0;
  if (value >= 255) return 255;
  return static_cast<uint8_t>(value);
}

}  // namespace tvx
