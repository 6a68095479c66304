#include "tools/preview/page_model.h"

namespace tvx::preview {

std::vector<Dot> userGlyphDots(const Glyph& glyph, const UserShape& shape) {
  std::vector<Dot> dots;
  const int w = glyph.widthScale;
  const int h = glyph.heightScale;
  for (size_t c = 0; c < shape.columns.size(); ++c) {
    const uint32_t column = shape.columns[c];
    if (column == 0) continue;
    for (int r = 0; r < shape.rows; ++r) {
      if (!(column >> r & 1u)) continue;
      for (int dx = 0; dx < w; ++dx) {
        const Units x =
            glyph.x + ((shape.leftSpace + static_cast<int>(c)) * w + dx) * glyph.columnPitch;
        for (int dy = 0; dy < h; ++dy) {
          dots.push_back({x, glyph.y + (r * h + dy) * shape.rowPitch});
        }
      }
    }
  }
  return dots;
}

}  // namespace tvx::preview
