/*
 * Flattens a document's pages into lists of marks with x kept and y turned by feedTo into a
 * distance from the top of the first page, so positions compare across page breaks. The three
 * readers walk the pages in order and return marks unsorted; characters carry their code, dots
 * keep the default -1.
 */
#include "tests/tools/preview/preview_fixture.h"

namespace tvx::preview::testing {

std::vector<Mark> dotMarks(const Document& document) {
  std::vector<Mark> marks;
  for (size_t p = 0; p < document.pages.size(); ++p) {
    for (const Dot& dot : document.pages[p].dots.list())
      marks.push_back({dot.x, document.feedTo(static_cast<int>(p), dot.y)});
  }
  return marks;
}

std::vector<Mark> glyphMarks(const Document& document) {
  std::vector<Mark> marks;
  for (size_t p = 0; p < document.pages.size(); ++p) {
    for (const Glyph& glyph : document.pages[p].glyphs)
      marks.push_back({glyph.x, document.feedTo(static_cast<int>(p), glyph.y), glyph.code});
  }
  return marks;
}

std::vector<Mark> userDotMarks(const Document& document) {
  std::vector<Mark> marks;
  for (size_t p = 0; p < document.pages.size(); ++p) {
    for (const Glyph& glyph : document.pages[p].glyphs) {
      // Built-in characters have a negative userShape and no downloaded dots to list.
      if (glyph.userShape < 0) continue;
      for (const Dot& dot : userGlyphDots(document, document.pages[p], glyph))
        marks.push_back({dot.x, document.feedTo(static_cast<int>(p), dot.y)});
    }
  }
  return marks;
}

}  // namespace tvx::preview::testing
