#pragma once
// The printer's built-in characters as the dots its head strikes. Each
// character is made once per face, pitch and mode by rasterising the face
// the smooth text uses into the family's dot grid (a pixel a dot cell,
// thresholded), with the rules of the head: on grids with half dots, no dot
// stands half a column beside another. The CP437 box-drawing, block and
// shade characters are built from their strokes instead, reaching the
// cell's edges, so that neighbours join without ticks. Emphasized strikes
// every dot again half a dot to the right, double-strike makes a second
// pass a little lower, double width and height stretch the dot grid.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tools/preview/page_model.h"
#include "tools/preview/printer_family.h"

namespace tvx::preview {

// A character's dots on its grid: column c lies c * columnStep right of the
// glyph's x; bit r of a column is the dot r * rowPitch below the head top.
struct CharacterDots {
  Units columnStep = 0;
  Units fullColumn = 0;  // a whole dot column (two steps on grids with half dots)
  Units rowPitch = 0;
  int rows = 0;
  std::vector<uint32_t> columns;
};

class TextDots {
 public:
  explicit TextDots(const Sheet& sheet);

  // The matrix of the built-in character `glyph`, at normal width and height.
  const CharacterDots& dotsOf(const Glyph& glyph);

  // Every dot `glyph` strikes, at its place: `visit(const Dot&)`. Nothing
  // for downloaded characters and spaces.
  template <typename Visit>
  void forEachDot(const Glyph& glyph, Visit visit) {
    if (glyph.userShape >= 0 || glyph.code == ' ') return;
    const CharacterDots& dots = dotsOf(glyph);
    const int w = glyph.widthScale, h = glyph.heightScale;
    const Units top = glyph.y - (h - 1) * sheet_.baseline;
    const Units right = glyph.style & kEmphasized ? traits_.emphasizedShift : 0;
    const Units down = glyph.style & kDoubleStrike ? traits_.doubleStrikeShift : 0;
    // The dot, and those the second strikes add.
    auto strike = [&](Units x, Units y) {
      visit(Dot{x, y});
      if (right) visit(Dot{x + right, y});
      if (down) visit(Dot{x, y + down});
      if (right && down) visit(Dot{x + right, y + down});
    };
    for (size_t c = 0; c < dots.columns.size(); ++c) {
      const uint32_t column = dots.columns[c];
      for (int r = 0; column >> r; ++r) {
        if (!(column >> r & 1u)) continue;
        for (int dx = 0; dx < w; ++dx) {
          const Units x = glyph.x + static_cast<Units>(c) * w * dots.columnStep + dx * dots.fullColumn;
          for (int dy = 0; dy < h; ++dy) strike(x, top + (r * h + dy) * dots.rowPitch);
        }
      }
    }
  }

 private:
  CharacterDots make(const Glyph& glyph) const;

  Sheet sheet_;
  const FamilyTraits& traits_;
  std::unordered_map<uint64_t, CharacterDots> made_;
};

// The strokes of a CP437 line-drawing character: the weight (0 none, 1
// single, 2 double) of its arm up, down, left and right; all 0 for codes
// that are not one.
struct BoxArms {
  uint8_t up = 0, down = 0, left = 0, right = 0;
  bool any() const { return up || down || left || right; }
};
BoxArms boxArmsOf(uint8_t code);

}  // namespace tvx::preview
