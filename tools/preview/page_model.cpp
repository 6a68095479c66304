/*
 * Totals the memory a page's contents take, and gathers a downloaded character's dots into a list.
 */
#include "tools/preview/page_model.h"

namespace tvx::preview {

size_t Page::bytes() const {
  size_t total = dots.bytes() + glyphs.bytes();
  // Capacity, not size, counts what the vector has reserved.
  for (const UserShape& shape : shapes) total += sizeof shape + shape.columns.capacity() * sizeof(uint32_t);
  return total;
}

std::vector<Dot> userGlyphDots(const Sheet& sheet, const Page& page, const Glyph& glyph) {
  std::vector<Dot> dots;
  forEachUserGlyphDot(sheet, page, glyph, [&](const Dot& dot) { dots.push_back(dot); });
  return dots;
}

}  // namespace tvx::preview
