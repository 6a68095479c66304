/*
 * Stores dots as bits in 64 x 64 tiles, measured in grid steps from the first dot added. add()
 * checks that a dot lies on the grid, has regrid() rebuild the tiles on a finer one if not, then
 * sets its bit in a tile that find() or make() supplies. The index and the recent slots hold
 * pointers into the tile deque, so all three must be cleared or moved together. Lookups fill the
 * recent slots too, so even contains() writes to the set.
 */
#include "tools/preview/dot_set.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace tvx::preview {
namespace {

// Tiles one below the other get neighbouring slots: (1, 2) gives 9 and (1, 3) gives 10. Tiles that
// share a slot just replace each other.
size_t recentSlot(int32_t tx, int32_t ty) { return static_cast<size_t>(tx * 7 + ty) & 15; }

}  // namespace

DotSet::DotSet(const DotSet& other) { *this = other; }

DotSet& DotSet::operator=(const DotSet& other) {
  if (this == &other) return *this;
  // The index points into the tiles: a copy makes its own.
  *this = DotSet{};
  // The copy's origin is the first dot visited, which may differ from the source's, and its steps
  // are found afresh.
  other.forEach([&](const Dot& dot) { add(dot); });
  return *this;
}

// A deque's elements stay where they are when it is moved, so the index
// and the recent tiles move with it.
DotSet::DotSet(DotSet&& other) noexcept { *this = std::move(other); }

DotSet& DotSet::operator=(DotSet&& other) noexcept {
  if (this == &other) return *this;
  tiles_ = std::move(other.tiles_);
  index_ = std::move(other.index_);
  recent_ = other.recent_;
  count_ = other.count_;
  placed_ = other.placed_;
  originX_ = other.originX_;
  originY_ = other.originY_;
  stepX_ = other.stepX_;
  stepY_ = other.stepY_;
  // Leaves the source an empty set that can be used again: with placed_ false, its next dot sets a
  // new origin.
  other.tiles_.clear();
  other.index_.clear();
  other.recent_.fill(nullptr);
  other.count_ = 0;
  other.placed_ = false;
  other.stepX_ = other.stepY_ = 0;
  return *this;
}

DotSet::Tile* DotSet::find(int32_t tx, int32_t ty) const {
  Tile*& slot = recent_[recentSlot(tx, ty)];
  if (slot && slot->tx == tx && slot->ty == ty) return slot;
  const auto found = index_.find(keyOf(tx, ty));
  if (found == index_.end()) return nullptr;
  slot = found->second;
  return slot;
}

DotSet::Tile& DotSet::make(int32_t tx, int32_t ty) {
  Tile& tile = tiles_.emplace_back();
  tile.tx = tx;
  tile.ty = ty;
  index_.emplace(keyOf(tx, ty), &tile);
  recent_[recentSlot(tx, ty)] = &tile;
  return tile;
}

bool DotSet::onGrid(Dot dot) const {
  const Units dx = dot.x - originX_, dy = dot.y - originY_;
  return (stepX_ ? dx % stepX_ == 0 : dx == 0) && (stepY_ ? dy % stepY_ == 0 : dy == 0);
}

// The dots are listed before the tiles go, since list() reads them with the old steps. With a step
// of 12, a dot 18 from the origin gives gcd(12, 18) = 6; a step of 0 becomes the distance itself.
// Old dots all lie on the new grid, so these add() calls never regrid again.
void DotSet::regrid(Dot dot) {
  const std::vector<Dot> dots = list();
  tiles_.clear();
  index_.clear();
  recent_.fill(nullptr);
  count_ = 0;
  stepX_ = std::gcd(stepX_, dot.x - originX_);
  stepY_ = std::gcd(stepY_, dot.y - originY_);
  for (const Dot& kept : dots) add(kept);
}

bool DotSet::add(Dot dot) {
  if (!placed_) {
    placed_ = true;
    originX_ = dot.x;
    originY_ = dot.y;
  }
  if (!onGrid(dot)) regrid(dot);
  // Grid cells from the origin; arithmetic shifts put a dot left of or
  // above it in a tile of its own, as any other.
  const int32_t cx = stepX_ ? (dot.x - originX_) / stepX_ : 0;
  const int32_t cy = stepY_ ? (dot.y - originY_) / stepY_ : 0;
  const int32_t tx = cx >> 6, ty = cy >> 6;
  static_assert(kSide == 64);
  Tile* tile = find(tx, ty);
  if (!tile) tile = &make(tx, ty);
  // Cell -1 is bit 63 of tile -1, which forEach() turns back into -64 + 63.
  uint64_t& row = tile->rows[cy & (kSide - 1)];
  const uint64_t bit = uint64_t{1} << (cx & (kSide - 1));
  if (row & bit) return false;
  row |= bit;
  ++count_;
  return true;
}

bool DotSet::contains(Dot dot) const {
  if (!placed_ || !onGrid(dot)) return false;
  // Division is exact only after onGrid(): at a step of 12, an offset of 18 would otherwise pass
  // for the dot at 12.
  const int32_t cx = stepX_ ? (dot.x - originX_) / stepX_ : 0;
  const int32_t cy = stepY_ ? (dot.y - originY_) / stepY_ : 0;
  const Tile* tile = find(cx >> 6, cy >> 6);
  return tile && (tile->rows[cy & (kSide - 1)] >> (cx & (kSide - 1)) & 1u);
}

size_t DotSet::bytes() const {
  // A hash node holds its key, its value and about two pointers.
  return tiles_.size() * (sizeof(Tile) + 16) + index_.size() * (sizeof(uint64_t) * 4);
}

DotSet::Box DotSet::bounds() const {
  if (tiles_.empty()) return {};
  Box box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  // A step still at 0 counts as 1, so the box keeps some width and height.
  const Units stepX = std::max<Units>(stepX_, 1), stepY = std::max<Units>(stepY_, 1);
  for (const Tile& tile : tiles_) {
    box.left = std::min(box.left, originX_ + tile.tx * kSide * stepX);
    box.top = std::min(box.top, originY_ + tile.ty * kSide * stepY);
    box.right = std::max(box.right, originX_ + (tile.tx + 1) * kSide * stepX);
    box.bottom = std::max(box.bottom, originY_ + (tile.ty + 1) * kSide * stepY);
  }
  return box;
}

std::vector<Dot> DotSet::list() const {
  std::vector<Dot> dots;
  dots.reserve(count_);
  forEach([&](const Dot& dot) { dots.push_back(dot); });
  std::sort(dots.begin(), dots.end(),
            [](const Dot& a, const Dot& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return dots;
}

}  // namespace tvx::preview
