/*
 * Keeps printed characters in order in one vector and finds repeats through a hash table of
 * positions in it. add() probes from the hash's slot to the next free one and appends if no glyph
 * on the way is equal. contains() walks the same path, or scans the vector while there is no
 * table.
 */
#include "tools/preview/glyph_list.h"

#include <algorithm>

namespace tvx::preview {
namespace {

// Leaves out width and columnPitch: glyphs that differ just there share a hash, and operator==
// tells them apart.
uint64_t hashOf(const Glyph& g) {
  uint64_t h = 0x9E3779B97F4A7C15u;
  auto mix = [&h](uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9u;
  };
  mix(static_cast<uint32_t>(g.x));
  mix(static_cast<uint32_t>(g.y));
  mix(static_cast<uint64_t>(g.code) | static_cast<uint64_t>(g.style) << 8 | uint64_t{g.heightScale} << 24 |
      uint64_t{g.widthScale} << 32);
  mix(static_cast<uint32_t>(g.userShape));
  mix(static_cast<uint32_t>(g.advance) ^ static_cast<uint64_t>(static_cast<uint32_t>(g.fontWidth)) << 32);
  return h ^ (h >> 31);
}

}  // namespace

void GlyphList::grow() {
  std::vector<uint32_t> slots(slots_.empty() ? 64 : slots_.size() * 2, 0);
  const size_t mask = slots.size() - 1;
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    size_t at = hashOf(glyphs_[i]) & mask;
    while (slots[at]) at = (at + 1) & mask;
    slots[at] = static_cast<uint32_t>(i + 1);
  }
  slots_.swap(slots);
}

bool GlyphList::contains(const Glyph& glyph) const {
  if (slots_.empty()) return std::find(glyphs_.begin(), glyphs_.end(), glyph) != glyphs_.end();
  const size_t mask = slots_.size() - 1;
  for (size_t at = hashOf(glyph) & mask; slots_[at]; at = (at + 1) & mask) {
    if (glyphs_[slots_[at] - 1] == glyph) return true;
  }
  return false;
}

bool GlyphList::add(const Glyph& glyph) {
  // The 33rd glyph gives 66 > 64 and doubles the table, before the mask that depends on its size
  // is taken.
  if ((glyphs_.size() + 1) * 2 > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t at = hashOf(glyph) & mask;
  while (slots_[at]) {
    if (glyphs_[slots_[at] - 1] == glyph) return false;
    at = (at + 1) & mask;
  }
  slots_[at] = static_cast<uint32_t>(glyphs_.size() + 1);
  glyphs_.push_back(glyph);
  return true;
}

}  // namespace tvx::preview
