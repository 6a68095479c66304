/*
 * Builds the byte streams of label jobs: text mixed with ESC/P commands and, for return addresses,
 * border graphics. Everything is appended to a Bytes buffer that the caller receives; no state is
 * kept between calls. Border numbers 1 to 6 become bit-image strips computed by stripValues, while
 * 7 to 9 print a downloaded character from a fixed table. returnAddressLabels sets its own line
 * spacing, whereas the one-inch and mailing-list jobs print at whatever spacing is already in
 * force.
 */
#include "tests/tools/preview/torvenix_jobs.h"

#include <cmath>
#include <stdexcept>

namespace tvx::preview::jobs {
namespace {

constexpr int kEsc = 27;

void repeat(std::vector<int>& out, std::initializer_list<int> group, int times) {
  for (int i = 0; i < times; ++i) out.insert(out.end(), group);
}

// clang-format off
std::vector<int> stripValues(int border, bool top) {
  // Each border has to come to exactly 175 values, or bitImageStrip throws. Borders 1 and 2 are
  // two ends and a run, 2 + 171 + 2 and 6 + 163 + 6; borders 3 to 6 are 7 groups of 25.
  std::vector<int> v;
  switch (border) {
    // For borders 1 and 2 the bottom is the top with the bits of each byte reversed, so 63
    // (00111111) becomes 252 (11111100).
    case 1:
      if (top) { repeat(v, {63}, 2); repeat(v, {32}, 171); repeat(v, {63}, 2); }
      else { repeat(v, {252}, 2); repeat(v, {4}, 171); repeat(v, {252}, 2); }
      break;
    case 2:
      if (top) { v = {127, 127, 64, 64, 95, 95}; repeat(v, {80}, 163); v.insert(v.end(), {95, 95, 64, 64, 127, 127}); }
      else { v = {254, 254, 2, 2, 250, 250}; repeat(v, {10}, 163); v.insert(v.end(), {250, 250, 2, 2, 254, 254}); }
      break;
    case 3:
      for (int g = 0; g < 7; ++g) {
        repeat(v, {0, 0}, 1);
        // Here the bottom reverses the order of the first six values instead of their bits; the
        // closing 0 stays last.
        if (top) repeat(v, {65, 99, 119, 62, 28, 8, 0}, 3);
        else repeat(v, {8, 28, 62, 119, 99, 65, 0}, 3);
        repeat(v, {0, 0}, 1);
      }
      break;
    // Borders 4 to 6 ignore top: both strips are the same.
    case 4:
      for (int g = 0; g < 7; ++g) {
        for (int t = 0; t < 2; ++t) { repeat(v, {127, 65, 65, 93}, 1); repeat(v, {85}, 5); repeat(v, {93, 65, 65}, 1); }
        v.push_back(127);
      }
      break;
    case 5:
      for (int g = 0; g < 7; ++g) {
        for (int t = 0; t < 2; ++t) { repeat(v, {8}, 4); repeat(v, {20, 20}, 1); repeat(v, {34}, 4); repeat(v, {42, 28}, 1); }
        v.push_back(8);
      }
      break;
    case 6:
      for (int g = 0; g < 7; ++g) { repeat(v, {33, 34, 38, 25, 17, 33}, 4); v.push_back(33); }
      break;
    default: throw std::invalid_argument("not a bit-image border");
  }
  return v;
}
// clang-format on

// clang-format off
const std::array<uint8_t, 111> kSineWave = {
    0, 0, 0, 0, 56, 0, 0, 252, 0, 1, 198, 0, 3, 14, 0, 3, 14, 0, 6, 4, 0, 6, 0, 0,
    6, 0, 0, 6, 0, 0, 7, 0, 0, 7, 128, 0, 3, 192, 0, 3, 224, 0, 1, 248, 0, 1, 248, 0,
    0, 252, 0, 0, 252, 0, 0, 126, 0, 0, 63, 0, 0, 31, 128, 0, 31, 128, 0, 15, 192, 0, 7, 192,
    0, 3, 192, 0, 1, 224, 0, 0, 224, 0, 0, 96, 0, 0, 96, 0, 0, 96, 0, 32, 96, 0, 112, 192,
    0, 112, 192, 0, 99, 128, 0, 63, 0, 0, 28, 0, 0, 0, 0};
const std::array<uint8_t, 111> kSmallChain = {
    0, 24, 0, 0, 24, 0, 0, 24, 0, 0, 0, 0, 0, 60, 0, 0, 0, 0, 0, 102, 0, 0, 129, 0,
    1, 66, 128, 0, 129, 0, 1, 0, 128, 2, 0, 64, 1, 0, 128, 2, 0, 64, 1, 24, 128, 2, 0, 64,
    1, 24, 128, 0, 231, 0, 0, 24, 0, 0, 24, 0, 0, 24, 0, 0, 0, 0, 0, 60, 0, 0, 0, 0,
    0, 102, 0, 0, 129, 0, 1, 66, 128, 0, 129, 0, 1, 0, 128, 2, 0, 64, 1, 0, 128, 2, 0, 64,
    1, 24, 128, 2, 0, 64, 1, 24, 128, 0, 231, 0, 0, 24, 0};
const std::array<uint8_t, 111> kRope = {
    0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0, 0, 8, 16, 2, 16, 0, 0, 32, 16,
    1, 64, 32, 0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0, 0, 8, 16, 2, 16, 0,
    0, 32, 16, 1, 64, 32, 0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0, 0, 8, 16,
    2, 16, 0, 0, 32, 16, 1, 64, 32, 0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0,
    0, 8, 16, 2, 16, 0, 0, 32, 16, 1, 64, 32, 0, 128, 64};
// clang-format on

// Halves to the even neighbour, as the program rounds.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

void append(Bytes& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}

void append(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Back to 10 cpi, with condensed, emphasized, italic, proportional, double width, double height
// and underline off. Line spacing is left as it was.
Bytes resetSequence() {
  return {27, 80, 18, 27, 70, 27, 53, 27, 112, 48, 27, 87, 48, 27, 119, 48, 27, 45, 48};
}

std::array<uint8_t, 175> bitImageStrip(int border, bool top) {
  const std::vector<int> values = stripValues(border, top);
  if (values.size() != 175) throw std::logic_error("strip is not 175 columns");
  std::array<uint8_t, 175> strip{};
  for (size_t i = 0; i < 175; ++i) strip[i] = static_cast<uint8_t>(values[i]);
  return strip;
}

const std::array<uint8_t, 111>& downloadTable(int border) {
  switch (border) {
    case 7: return kSineWave;
    case 8: return kSmallChain;
    case 9: return kRope;
    default: throw std::invalid_argument("not a downloaded-character border");
  }
}

// Does not check the border: anything but 7 or 8 gives '1', and downloadTable is what rejects a
// wrong number.
uint8_t downloadCode(int border) { return border == 7 ? '#' : border == 8 ? '/' : '1'; }

// Any across other than 1 prints two strips. startColumn must not be negative, as it is cast to an
// unsigned count.
void appendBorderStrip(Bytes& out, int startColumn, bool top, int across, int border) {
  out.insert(out.end(), static_cast<size_t>(startColumn), ' ');
  if (border <= 6) {
    for (int strip = 0; strip < 2; ++strip) {
      // The column count goes low byte first: 175 + 256 * 0.
      append(out, {kEsc, 'L', 175, 0});
      const auto pattern = bitImageStrip(border, top);
      out.insert(out.end(), pattern.begin(), pattern.end());
      if (across == 1) break;
      // The gap is two spaces at 12 cpi, 1/6 inch, then back to 10 cpi.
      append(out, {kEsc, 77, 32, 32, kEsc, 80});
    }
    append(out, {13, 10});
    return;
  }
  const uint8_t c = downloadCode(border);
  // Defines the single character c, 37 columns wide; at 3 bytes a column that takes the table's
  // 111 bytes.
  append(out, {kEsc, 120, 49, kEsc, 38, 0, c, c, 0, 37, 0});
  const auto& table = downloadTable(border);
  out.insert(out.end(), table.begin(), table.end());
  append(out, {kEsc, 112, 49, kEsc, 87, 49, kEsc, 37, 49});
  out.insert(out.end(), 7, c);
  // The built-in set is selected again so that the space between the strips does not come from the
  // downloaded set.
  append(out, {kEsc, 37, 48});
  if (across == 1) {
    append(out, {13, 10});
  } else {
    append(out, {' ', kEsc, 37, 49});
    out.insert(out.end(), 7, c);
    append(out, {13, 10});
  }
  append(out, {kEsc, 112, 48, kEsc, 87, 48, kEsc, 37, 48});
}

Bytes returnAddressLabels(const std::array<std::string, 3>& lines, int border, int smallFeed, int tailFeed,
                          int copies) {
  Bytes out;
  append(out, {kEsc, 48});
  for (int copy = 0; copy < copies; ++copy) {
    appendBorderStrip(out, 0, true, 2, border);
    append(out, {kEsc, 69, 15, kEsc, 65, smallFeed, 13, 10, kEsc, 48});
    for (const std::string& line : lines) {
      const int length = static_cast<int>(line.size());
      // Centres in 24 columns: length 21 gives 1.5, so 2 spaces; length 19 gives 2.5, also 2. A
      // line may have at most 25 characters, since 26 gives -1, which the cast turns into a huge
      // count.
      out.insert(out.end(), static_cast<size_t>(roundHalfEven((24 - length) / 2.0)), ' ');
      append(out, line);
      // Pads so that the right-hand text starts 28 columns after the left-hand one, whatever the
      // length.
      out.insert(out.end(), static_cast<size_t>(28 - length), ' ');
      append(out, line);
      append(out, {13, 10});
    }
    // Condensed and emphasized end before the bottom strip, which is thus struck in the same modes
    // as the top one.
    append(out, {18, kEsc, 65, smallFeed, 13, 10, kEsc, 48, kEsc, 70});
    appendBorderStrip(out, 0, false, 2, border);
    append(out, {kEsc, 65, tailFeed, 13, 10, kEsc, 48, 13, 10});
  }
  append(out, {kEsc, 50});
  return out;
}

Bytes oneInchLabels(const Bytes& prefix, const std::array<std::string, 5>& lines, int copies) {
  Bytes out = prefix;
  int column = 1;
  for (uint8_t b : prefix) {
    // Escape sequence parameters count too if they are 32 or more: the bytes of resetSequence
    // would leave column at 12.
    if (b >= 32) ++column;
    else if (b == 13) column = 1;
  }
  for (int copy = 0; copy < copies; ++copy) {
    // Only the first copy can get backspaces, because column is 1 from then on.
    for (; column > 1; --column) out.push_back(8);
    for (const std::string& line : lines) {
      append(out, line);
      append(out, {13, 10});
    }
    append(out, {13, 10});
  }
  return out;
}

// Five lines and a blank one make six line feeds an entry, one inch at 1/6-inch spacing.
Bytes mailingListLabels(const std::vector<std::array<std::string, 5>>& entries) {
  Bytes out;
  for (const auto& entry : entries) {
    append(out, {kEsc, 'E'});
    for (const std::string& line : entry) {
      append(out, line);
      append(out, {13, 10});
    }
    append(out, {13, 10, kEsc, 'F'});
  }
  return out;
}

}  // namespace tvx::preview::jobs
