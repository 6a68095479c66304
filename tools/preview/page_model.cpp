#include "tools/preview/page_model.h"

namespace tvx::preview {

std::vector<Dot> userGlyphDots(const Document& document, const Glyph& glyph) {
  std::vector<Dot> dots;
  if (glyph.userShape < 0 || glyph.userShape >= static_cast<int32_t>(document.userShapes.size()))
    return dots;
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
        const Units x =
            glyph.x + ((shape.leftSpace + static_cast<int>(c)) * w + dx) * glyph.columnPitch;
        for (int dy = 0; dy < h; ++dy) {
          dots.push_back({x, top + (r * h + dy) * shape.rowPitch});
        }
      }
    }
  }
  return dots;
}

}  // namespace tvx::preview
