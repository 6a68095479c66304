#pragma once
// The characters a page holds, in the order they were printed, each
// distinct one once: a character struck again in the same cell, in the
// same style, leaves what is already there and costs nothing new.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/preview/units.h"

namespace tvx::preview {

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
  int32_t userShape = -1;  // index into the page's shapes, -1 = built-in
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

class GlyphList {
 public:
  // Whether the character was new on the page.
  bool add(const Glyph& glyph);
  bool contains(const Glyph& glyph) const;

  size_t size() const { return glyphs_.size(); }
  bool empty() const { return glyphs_.empty(); }
  const Glyph& operator[](size_t i) const { return glyphs_[i]; }
  const Glyph& at(size_t i) const { return glyphs_.at(i); }
  auto begin() const { return glyphs_.begin(); }
  auto end() const { return glyphs_.end(); }
  const std::vector<Glyph>& items() const { return glyphs_; }
  // Points each downloaded character at its shape's new index. The lookup
  // table is dropped, and made again should another character come.
  template <typename Remap>
  void remapShapes(Remap remap) {
    for (Glyph& glyph : glyphs_) {
      if (glyph.userShape >= 0) glyph.userShape = remap(glyph.userShape);
    }
    slots_ = {};
  }
  size_t bytes() const { return glyphs_.capacity() * sizeof(Glyph) + slots_.capacity() * sizeof(uint32_t); }

 private:
  void grow();

  std::vector<Glyph> glyphs_;
  std::vector<uint32_t> slots_;  // open addressing: index + 1 into glyphs_, 0 free
};

}  // namespace tvx::preview
