// Bit images, downloaded characters and the commands of variable length
// that are only skipped.
#include <algorithm>
#include <bit>

#include "tools/preview/escp_machine.h"

namespace tvx::preview::detail {
namespace {

struct Density {
  uint8_t mode;
  int dotsPerInch;
  int bytesPerColumn;
  bool nine;
  bool twentyFour;
};

// ESC * m: the densities each family takes. 24-dot modes (three bytes a
// column) exist on 24-pin printers only; 72 and 144 dpi on 9-pin only.
constexpr Density kDensities[] = {
    {0, 60, 1, true, true},    {1, 120, 1, true, true},   {2, 120, 1, true, true},  {3, 240, 1, true, true},
    {4, 80, 1, true, true},    {5, 72, 1, true, false},   {6, 90, 1, true, true},   {7, 144, 1, true, false},
    {32, 60, 3, false, true},  {33, 120, 3, false, true}, {38, 90, 3, false, true}, {39, 180, 3, false, true},
    {40, 360, 3, false, true},
};

constexpr int kNinePinDefinitionBytes = 12;  // attribute byte and 11 columns
constexpr int kMaxBListValues = 16;

// One character's definition read from the bytes: complete, and the bytes it
// took; or not, and the bytes it would take.
struct Definition {
  bool complete;
  size_t length;
};

// A 9-pin definition: the attribute byte (bit 7 clear: the character uses
// the lower eight pins, for descenders; bits 4-6 the start column, 0-3 the
// end column), then a byte of dots for each of 11 columns.
Definition ninePinCharacter(std::span<const uint8_t> data, UserShape& shape, UserCharacter& character) {
  if (data.size() < kNinePinDefinitionBytes) return {false, kNinePinDefinitionBytes};
  const uint8_t attribute = data[0];
  const int shift = attribute & 0x80 ? 0 : 1;
  shape.rows = 9;
  for (int c = 0; c < kNinePinDefinitionBytes - 1; ++c) {
    uint32_t column = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (data[1 + c] & (0x80 >> bit)) column |= 1u << (bit + shift);
    }
    shape.columns.push_back(column);
  }
  const int start = attribute >> 4 & 7;
  const int end = attribute & 15;
  character.leftSpace = -start;
  character.columns = end + 1;
  return {true, kNinePinDefinitionBytes};
}

// A 24-pin definition: left space, width and right space, then three bytes
// of dots for each column of the width.
Definition twentyFourPinCharacter(std::span<const uint8_t> data, UserShape& shape, UserCharacter& character) {
  if (data.size() < 3) return {false, 3};
  const int leftSpace = data[0];
  const int width = data[1];
  const int rightSpace = data[2];
  const size_t length = 3 + static_cast<size_t>(width) * 3;
  if (data.size() < length) return {false, length};
  shape.rows = 24;
  shape.leftSpace = leftSpace;
  const uint8_t* dots = data.data() + 3;
  for (int c = 0; c < width; ++c) {
    uint32_t column = 0;
    for (int b = 0; b < 3; ++b) {
      for (int bit = 0; bit < 8; ++bit) {
        if (dots[c * 3 + b] & (0x80 >> bit)) column |= 1u << (b * 8 + bit);
      }
    }
    shape.columns.push_back(column);
  }
  character.leftSpace = leftSpace;
  character.columns = width + rightSpace;
  return {true, length};
}

}  // namespace

size_t EscpMachine::bitImage(size_t at, Units columnStep, int bytesPerColumn, size_t header) {
  if (!has(at, 2 + header)) return truncated(at, "bit image", 2 + header);
  const size_t countAt = at + header;  // nL nH are the last two header bytes
  const size_t columns = bytes_[countAt] | bytes_[countAt + 1] << 8;
  const size_t length = 2 + header + columns * bytesPerColumn;
  if (!has(at, length)) return truncated(at, "bit image", length);

  const Units rowPitch = bytesPerColumn == 3 ? traits_.pinPitch : traits_.eightDotRowPitch;
  const uint8_t* data = bytes_.data() + at + 2 + header;
  for (size_t c = 0; c < columns; ++c) {
    const Units x = x_ + static_cast<Units>(c) * columnStep;
    if (x >= setup_.printableWidth) break;  // the printer drops what passes the margin
    for (int b = 0; b < bytesPerColumn; ++b) {
      const uint8_t byte = data[c * bytesPerColumn + b];
      for (int bit = 0; bit < 8 && byte; ++bit) {
        if (byte & (0x80 >> bit)) {
          page().dots.add({setup_.originX + x, y_ + (b * 8 + bit) * rowPitch});
        }
      }
    }
  }
  x_ = std::min<Units>(x_ + static_cast<Units>(columns) * columnStep, setup_.printableWidth);
  return at + length;
}

size_t EscpMachine::bitImageSelect(size_t at) {
  if (!has(at, 5)) return truncated(at, "bit image", 5);
  const uint8_t m = bytes_[at + 2];
  const bool nine = traits_.family == PrinterFamily::NinePin;
  for (const Density& density : kDensities) {
    if (density.mode == m && (nine ? density.nine : density.twentyFour)) {
      return bitImage(at, kUnitsPerInch / density.dotsPerInch, density.bytesPerColumn, 3);
    }
  }
  // Unknown density: skip the data as if it had the usual bytes per column.
  const size_t perColumn = m >= 32 ? 3 : 1;
  const size_t length = 5 + (bytes_[at + 3] + 256 * bytes_[at + 4]) * perColumn;
  if (!has(at, length)) return truncated(at, "bit image of unknown density", length);
  report(at, commandName(at) + " with unknown density " + std::to_string(m) + ", " + std::to_string(length) +
                 " bytes skipped");
  return at + length;
}

size_t EscpMachine::defineCharacters(size_t at) {
  if (!has(at, 5)) return truncated(at, "define user-defined characters", 5);
  const int first = bytes_[at + 3];
  const int last = bytes_[at + 4];
  size_t pos = at + 5;
  if (first > last) {
    report(at, commandName(at) + " with first code " + std::to_string(first) + " after last code " +
                   std::to_string(last) + ", 5 bytes skipped");
    return pos;
  }
  UserSet& set = activeUserSet();
  const bool nine = traits_.family == PrinterFamily::NinePin;
  for (int code = first; code <= last; ++code) {
    UserShape shape;
    shape.rowPitch = traits_.pinPitch;
    UserCharacter character;
    const std::span<const uint8_t> rest = bytes_.subspan(pos);
    const Definition definition = nine ? ninePinCharacter(rest, shape, character)
                                       : twentyFourPinCharacter(rest, shape, character);
    if (!definition.complete)
      return truncated(at, "define user-defined characters", pos - at + definition.length);
    pos += definition.length;
    character.shape = storeShape(std::move(shape), set[code].shape);
    set[code] = character;
  }
  return pos;
}

int32_t EscpMachine::storeShape(UserShape&& shape, int32_t replaced) {
  size_t dots = 0;
  for (uint32_t column : shape.columns) dots += static_cast<size_t>(std::popcount(column));
  if (replaced < 0 || shapeUsed_[replaced]) {
    replaced = -1;
    if (!freeShapes_.empty()) {
      replaced = freeShapes_.back();
      freeShapes_.pop_back();
    }
  }
  if (replaced >= 0) {
    // Nothing on this page was printed with the shape that was there.
    shapes_[replaced] = std::move(shape);
    shapeDots_[replaced] = dots;
    return replaced;
  }
  shapes_.push_back(std::move(shape));
  shapeUsed_.push_back(false);
  shapeDots_.push_back(dots);
  return static_cast<int32_t>(shapes_.size() - 1);
}

size_t EscpMachine::skipVariable(size_t at, EscOp op) {
  const std::string name = commandName(at);
  size_t length = 0;
  switch (op) {
    case EscOp::SkipNineDotGraphics:
      if (!has(at, 5)) return truncated(at, "9-pin bit image", 5);
      length = 5 + 2 * static_cast<size_t>(bytes_[at + 3] + 256 * bytes_[at + 4]);
      break;
    case EscOp::SkipPageLength:
      if (!has(at, 3)) return truncated(at, "page length", 3);
      length = bytes_[at + 2] == 0 ? 4 : 3;
      break;
    case EscOp::SkipExtended:
      if (!has(at, 5)) return truncated(at, "extended command", 5);
      length = 5 + static_cast<size_t>(bytes_[at + 3] + 256 * bytes_[at + 4]);
      break;
    case EscOp::SkipZeroEnded:
    case EscOp::SkipCountedList: {
      const bool counted = op == EscOp::SkipCountedList;
      const bool horizontal = bytes_[at + 1] == 'D';
      const int maxValues = horizontal ? kMaxZeroEndedValues : kMaxBListValues;
      size_t pos = at + 2 + (counted ? 1 : 0);
      int values = 0;
      while (true) {
        if (pos >= bytes_.size()) return truncated(at, "tab list", pos - at + 1);
        if (bytes_[pos++] == 0) break;
        if (++values == maxValues) break;
      }
      length = pos - at;
      break;
    }
    default: length = 2; break;
  }
  if (!has(at, length)) return truncated(at, "command", length);
  report(at, name + " is not drawn, " + std::to_string(length) + " bytes skipped");
  return at + length;
}

}  // namespace tvx::preview::detail
