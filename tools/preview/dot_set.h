#pragma once
// The dots a page holds: every position the head struck, each once. A dot
// struck again where one already is adds nothing, so a page costs memory in
// proportion to the paper it inks, never to how often the head came back.
//
// The positions are kept exactly, as bits of square tiles of 64 x 64 grid
// cells made when a dot first lands in them. The grid is the coarsest that
// every dot of the page lies on (a 360 x 180 dpi page's dots are 6 x 12
// model units apart), found as the dots come and made finer when a dot
// falls between its lines: a page inked edge to edge is a megabyte or so,
// and at most a few tens of megabytes however its dots were placed.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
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

class DotSet {
 public:
  DotSet() = default;
  DotSet(const DotSet& other);
  DotSet& operator=(const DotSet& other);
  DotSet(DotSet&& other) noexcept;
  DotSet& operator=(DotSet&& other) noexcept;
  ~DotSet() = default;

  // Whether the dot was new.
  bool add(Dot dot);
  bool contains(Dot dot) const;
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Memory the set holds, for the renderer's budget.
  size_t bytes() const;

  // Every dot once, in no particular order: `visit(const Dot&)`.
  template <typename Visit>
  void forEach(Visit visit) const {
    for (const Tile& tile : tiles_) {
      const int32_t left = tile.tx * kSide, top = tile.ty * kSide;
      for (int row = 0; row < kSide; ++row) {
        for (uint64_t bits = tile.rows[row]; bits; bits &= bits - 1) {
          visit(Dot{originX_ + (left + std::countr_zero(bits)) * stepX_, originY_ + (top + row) * stepY_});
        }
      }
    }
  }
  // The smallest box holding every dot's corner: left, top, right, bottom
  // (exclusive); all zero when empty.
  struct Box {
    Units left = 0, top = 0, right = 0, bottom = 0;
  };
  Box bounds() const;
  // Every dot, ordered by x and then y, as the head laid them down.
  std::vector<Dot> list() const;

 private:
  static constexpr int kSide = 64;
  struct Tile {
    int32_t tx = 0, ty = 0;
    std::array<uint64_t, kSide> rows{};
  };
  static uint64_t keyOf(int32_t tx, int32_t ty) {
    return static_cast<uint64_t>(static_cast<uint32_t>(ty)) << 32 | static_cast<uint32_t>(tx);
  }
  Tile* find(int32_t tx, int32_t ty) const;
  Tile& make(int32_t tx, int32_t ty);
  bool onGrid(Dot dot) const;
  void regrid(Dot dot);  // a grid that has `dot` and every dot so far on it

  std::deque<Tile> tiles_;  // a deque: growing never copies the tiles made
  std::unordered_map<uint64_t, Tile*> index_;
  // Recently used tiles, by a hash of their place: a bit image's column
  // goes down through a few tiles and the next column comes back to them.
  mutable std::array<Tile*, 16> recent_{};
  size_t count_ = 0;
  bool placed_ = false;  // the origin is the first dot
  Units originX_ = 0, originY_ = 0;
  Units stepX_ = 0, stepY_ = 0;  // 0 while every dot so far has the origin's x (or y)
};

}  // namespace tvx::preview
