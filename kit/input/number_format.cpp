// Number formatting of number fields: a fixed count of decimals, cut (never
// rounded), leading zeros removed or, for zero-filled fields, added up to the
// field width.
#include <string>

#include "kit/input/input_kit.h"

namespace tvx {

namespace {

constexpr int kLongestZeros = 15;  // the widest number field

// True when the text is nothing but zeros with at most one point: any piece
// of fifteen zeros, the point and fourteen zeros.
bool onlyZeros(const std::string& text, char point) {
  const std::string zeros = std::string(kLongestZeros, '0') + point + std::string(kLongestZeros - 1, '0');
  return zeros.find(text) != std::string::npos;
}

}  // namespace

std::string formatNumber(const std::string& input, int decimals, int width, bool zeroFill, char point) {
  if (input.empty()) return input;
  std::string text = input;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    text.erase(0, 1);
  }
  if (onlyZeros(text, point)) {
    text = "0";
    negative = false;
  }
  size_t pointAt = text.find(point);
  if (pointAt == std::string::npos) {
    text += point;
    pointAt = text.size() - 1;
  }
  std::string fraction = text.substr(pointAt + 1);
  if (decimals < 0) decimals = 0;
  fraction.resize(static_cast<size_t>(decimals), '0');
  text = text.substr(0, pointAt);
  if (decimals > 0) text += point + fraction;

  if (text != "0") {
    const size_t firstKept = text.find_first_not_of('0');
    text.erase(0, firstKept == std::string::npos ? text.size() : firstKept);
  }
  if (zeroFill) {
    const int target = negative ? width - 1 : width;
    if (static_cast<int>(text.size()) < target)
      text.insert(0, static_cast<size_t>(target) - text.size(), '0');
  }
  if (negative) text.insert(0, 1, '-');
  return text;
}

void InputKit::FMTNUM(std::string& text, int width, int pad) {
  text = formatNumber(text, currentDecimals_, width, pad != 0, decimalPoint_);
}

}  // namespace tvx
