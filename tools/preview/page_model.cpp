#include "tools/preview/page_model.h"

namespace tvx::preview {

std::vector<Dot> userGlyphDots(const Document& document, const Glyph& glyph) {
  std::vector<Dot> dots;
  forEachUserGlyphDot(document, glyph, [&](const Dot& dot) { dots.push_back(dot); });
  return dots;
}

}  // namespace tvx::preview
