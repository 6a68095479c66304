#pragma once
// What the printer put on the paper, independent of any drawing library:
// the dots of bit images, and characters placed at their exact cells. The
// interpreter builds it; the renderer draws it; tests measure it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/preview/units.h"

namespace tvx::preview {

// One printed dot: the top-left corner of the square the dot fills, in
// paper coordinates (x from the left edge of the paper, y from the top of
// the page). The dot's diameter is the document's `dotDiameter`.
struct Dot {
  Units x = 0;
  Units y = 0;
  friend bool operator==(const Dot&, const Dot&) = default;
};

enum GlyphStyle : uint16_t {
  kEmphasized = 1 << 0,
  kItalic = 1 << 1,
  kUnderline = 1 << 2,
  kDoubleStrike = 1 << 3,
  kLetterQuality = 1 << 4,
  kProportional = 1 << 5,
  kSansSerif = 1 << 6,  // typeface 1 in letter quality; Roman otherwise
};

// One character as printed. Its cell starts at x; y is the top of the print
// head (the top pin) when it was printed.
struct Glyph {
  Units x = 0;
  Units y = 0;
  Units advance = 0;    // how far the head moved, intercharacter space included
  Units width = 0;      // the character's own width
  Units fontWidth = 0;  // the fixed-pitch cell the built-in face is scaled to
  Units columnPitch = 0;  // downloaded characters: distance between dot columns
  uint8_t code = 0;       // PC character set
  uint8_t heightScale = 1;  // 2 in double height
  uint8_t widthScale = 1;   // 2 in double width
  uint16_t style = 0;
  int32_t userShape = -1;  // index into Document::userShapes, -1 = built-in
};

// A downloaded character as the printer stored it: dot columns, each a bit
// mask with bit 0 as the top row.
struct UserShape {
  Units rowPitch = 0;
  int leftSpace = 0;  // blank columns before the first dot column
  int rows = 0;
  std::vector<uint32_t> columns;
};

struct Page {
  std::vector<Dot> dots;
  std::vector<Glyph> glyphs;
  bool empty() const { return dots.empty() && glyphs.empty(); }
};

struct HeadPosition {
  int page = 0;
  Units x = 0;
  Units y = 0;
};

struct Document {
  PrinterFamily family = PrinterFamily::TwentyFourPin;
  Units pageWidth = 0;
  Units pageLength = 0;
  Units dotDiameter = 0;
  Units bodyHeight = 0;  // height of a character in normal height
  Units baseline = 0;    // from the head top down to the baseline of the characters
  std::vector<Page> pages;
  std::vector<UserShape> userShapes;
  HeadPosition end;  // where the head stood after the last byte

  // Paper fed from the top of the first page to a position on a page.
  Units feedTo(int page, Units y) const { return page * pageLength + y; }
};

// The baseline lies where the capitals of a 9-pin matrix end, two pins above
// its bottom: 7/9 of the character body below the head top.
constexpr Units baselineOf(Units bodyHeight) { return bodyHeight * 7 / 9; }

// The dots of the downloaded character `glyph` of `document`. Double width
// and double height repeat each dot, as the printer does; double height
// keeps the baseline and grows upward.
std::vector<Dot> userGlyphDots(const Document& document, const Glyph& glyph);

// The same dots one by one, without a list: `visit(const Dot&)`.
template <typename Visit>
void forEachUserGlyphDot(const Document& document, const Glyph& glyph, Visit visit) {
  if (glyph.userShape < 0 || glyph.userShape >= static_cast<int32_t>(document.userShapes.size())) return;
  const UserShape& shape = document.userShapes[glyph.userShape];
  const int w = glyph.widthScale;
  const int h = glyph.heightScale;
  const Units top = glyph.y - (h - 1) * document.baseline;
  for (size_t c = 0; c < shape.columns.size(); ++c) {
    const uint32_t column = shape.columns[c];
    if (column == 0) continue;
    for (int r = 0; r < shape.rows; ++r) {
      if (!(column >> r & 1u)) continue;
      for (int dx = 0; dx < w; ++dx) {
        const Units x = glyph.x + ((shape.leftSpace + static_cast<int>(c)) * w + dx) * glyph.columnPitch;
        for (int dy = 0; dy < h; ++dy) visit(Dot{x, top + (r * h + dy) * shape.rowPitch});
      }
    }
  }
}

}  // namespace tvx::preview
