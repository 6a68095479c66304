#pragma once
// What the printer put on the paper, independent of any drawing library:
// the dots of bit images, and characters placed at their exact cells. The
// interpreter builds it a page at a time; the renderer draws it; tests
// measure it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/preview/dot_set.h"
#include "tools/preview/glyph_list.h"
#include "tools/preview/units.h"

namespace tvx::preview {

// A downloaded character as the printer stored it: dot columns, each a bit
// mask with bit 0 as the top row.
struct UserShape {
  Units rowPitch = 0;
  int leftSpace = 0;  // blank columns before the first dot column
  int rows = 0;
  std::vector<uint32_t> columns;
  friend bool operator==(const UserShape&, const UserShape&) = default;
  friend auto operator<=>(const UserShape&, const UserShape&) = default;
};

// One page: whole in itself, with the downloaded characters its glyphs use.
struct Page {
  DotSet dots;
  GlyphList glyphs;
  std::vector<UserShape> shapes;  // what Glyph::userShape indexes
  bool empty() const { return dots.empty() && glyphs.empty(); }
  size_t bytes() const;
};

struct HeadPosition {
  int page = 0;
  Units x = 0;
  Units y = 0;
};

// What every page of a job shares.
struct Sheet {
  PrinterFamily family = PrinterFamily::TwentyFourPin;
  Units pageWidth = 0;
  Units pageLength = 0;
  Units dotDiameter = 0;
  Units bodyHeight = 0;  // height of a character in normal height
  Units baseline = 0;    // from the head top down to the baseline of the characters
};

struct Document : Sheet {
  std::vector<Page> pages;
  HeadPosition end;  // where the head stood after the last byte

  // Paper fed from the top of the first page to a position on a page.
  Units feedTo(int page, Units y) const { return page * pageLength + y; }
};

// The baseline lies where the capitals of a 9-pin matrix end, two pins above
// its bottom: 7/9 of the character body below the head top.
constexpr Units baselineOf(Units bodyHeight) { return bodyHeight * 7 / 9; }

// The dots of the downloaded character `glyph` of `page`. Double width
// and double height repeat each dot, as the printer does; double height
// keeps the baseline and grows upward.
std::vector<Dot> userGlyphDots(const Sheet& sheet, const Page& page, const Glyph& glyph);

// The same dots one by one, without a list: `visit(const Dot&)`.
template <typename Visit>
void forEachUserGlyphDot(const Sheet& sheet, const Page& page, const Glyph& glyph, Visit visit) {
  if (glyph.userShape < 0 || glyph.userShape >= static_cast<int32_t>(page.shapes.size())) return;
  const UserShape& shape = page.shapes[glyph.userShape];
  const int w = glyph.widthScale;
  const int h = glyph.heightScale;
  const Units top = glyph.y - (h - 1) * sheet.baseline;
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
