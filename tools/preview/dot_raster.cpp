#include "tools/preview/dot_raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace tvx::preview {
namespace {

constexpr int kSubsamples = 4;  // per pixel side, for the dot's round edge

// Dot positions are kept to a fraction of a pixel: at least 720 per inch,
// so that dots smaller than a few pixels keep their true spacing.
constexpr double kPositionDpi = 720;
constexpr int kMaxPhases = 4;

int phasesFor(double dpi) { return std::clamp(static_cast<int>(kPositionDpi / dpi), 1, kMaxPhases); }

// Coverage of a round dot of `diameter` pixels whose square starts
// `phase`/`phases` of a pixel right and down of a pixel corner: how dark
// each pixel of the kernel gets, 0 to 255, for every phase.
struct Kernels {
  int size = 0;
  int phases = 1;
  std::vector<uint8_t> coverage;  // phase y, phase x, row, column
  const uint8_t* at(int px, int py) const {
    return coverage.data() + static_cast<size_t>(py * phases + px) * size * size;
  }
};

// How dark the pixel (x, y) gets under a dot of `radius` centred at
// (cx, cy), 0 to 255, from the share of its subsamples the dot covers.
uint8_t pixelCoverage(int x, int y, double cx, double cy, double radius) {
  int inside = 0;
  for (int sy = 0; sy < kSubsamples; ++sy) {
    for (int sx = 0; sx < kSubsamples; ++sx) {
      const double dx = x + (sx + 0.5) / kSubsamples - cx;
      const double dy = y + (sy + 0.5) / kSubsamples - cy;
      inside += dx * dx + dy * dy <= radius * radius;
    }
  }
  return static_cast<uint8_t>(inside * 255 / (kSubsamples * kSubsamples));
}

Kernels roundDots(double diameter, int phases) {
  Kernels kernels;
  diameter = std::max(diameter, 1.0);
  kernels.phases = phases;
  kernels.size = static_cast<int>(std::ceil(diameter)) + (phases > 1 ? 1 : 0);
  const int size = kernels.size;
  kernels.coverage.resize(static_cast<size_t>(phases) * phases * size * size);
  const double radius = diameter / 2;
  for (int py = 0; py < phases; ++py) {
    for (int px = 0; px < phases; ++px) {
      uint8_t* out = kernels.coverage.data() + static_cast<size_t>(py * phases + px) * size * size;
      const double cx = static_cast<double>(px) / phases + radius;
      const double cy = static_cast<double>(py) / phases + radius;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          out[y * size + x] = pixelCoverage(x, y, cx, cy, radius);
        }
      }
    }
  }
  return kernels;
}

// One bit per position (a pixel's phase): where a dot's square starts.
// Setting a bit twice is the head striking the same place twice, which
// leaves the same dot.
class DotPositions {
 public:
  DotPositions(int width, int height, int phases)
      : width_(width * phases), height_(height * phases), phases_(phases),
        words_((static_cast<size_t>(width_) * height_ + 63) / 64) {}
  // x and y in pixels.
  void add(double x, double y) {
    if (x < 0 || y < 0) return;
    const int px = static_cast<int>(x * phases_);
    const int py = static_cast<int>(y * phases_);
    if (px >= width_ || py >= height_) return;
    const size_t bit = static_cast<size_t>(py) * width_ + px;
    words_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
  template <typename Visit>
  void forEach(Visit visit) const {
    for (size_t w = 0; w < words_.size(); ++w) {
      for (uint64_t word = words_[w]; word; word &= word - 1) {
        const size_t bit = w * 64 + static_cast<size_t>(std::countr_zero(word));
        visit(static_cast<int>(bit % width_), static_cast<int>(bit / width_));
      }
    }
  }

 private:
  int width_, height_, phases_;
  std::vector<uint64_t> words_;
};

}  // namespace

size_t dotsOn(const Page& page) {
  std::vector<size_t> shapeDots;
  for (const UserShape& shape : page.shapes) {
    size_t dots = 0;
    for (uint32_t column : shape.columns) dots += static_cast<size_t>(std::popcount(column));
    shapeDots.push_back(dots);
  }
  size_t dots = page.dots.size();
  for (const Glyph& glyph : page.glyphs) {
    if (glyph.userShape >= 0 && glyph.userShape < static_cast<int32_t>(shapeDots.size())) {
      dots += shapeDots[glyph.userShape] * glyph.widthScale * glyph.heightScale;
    }
  }
  return dots;
}

namespace {

// Ink laid over ink: a pixel of darkness p under a dot covering it by d
// gets p + d (255 - p) / 255, so neighbouring dots that each half cover a
// pixel darken it as their union does. A table, as the stamps are many.
struct InkOverInk {
  std::array<std::array<uint8_t, 256>, 256> result{};  // by d, then p
  InkOverInk() {
    for (int d = 0; d < 256; ++d) {
      for (int p = 0; p < 256; ++p) result[d][p] = static_cast<uint8_t>(p + d * (255 - p) / 255);
    }
  }
};

InkedBox stampPositions(const DotPositions& positions, const Kernels& kernel, uint8_t ink,
                        const PixelArea& area) {
  static const InkOverInk blend;
  // The kernels at this ink, once.
  std::vector<uint8_t> inked(kernel.coverage.size());
  for (size_t i = 0; i < inked.size(); ++i) inked[i] = static_cast<uint8_t>(kernel.coverage[i] * ink / 255);
  InkedBox box{area.width, area.height, 0, 0};
  const int phases = kernel.phases;
  const size_t kernelArea = static_cast<size_t>(kernel.size) * kernel.size;
  positions.forEach([&](int subX, int subY) {
    const int x = subX / phases, y = subY / phases;
    const uint8_t* dot = inked.data() +
                         static_cast<size_t>((subY % phases) * phases + subX % phases) * kernelArea;
    const int rows = std::min(kernel.size, area.height - y);
    const int columns = std::min(kernel.size, area.width - x);
    for (int ky = 0; ky < rows; ++ky) {
      uint8_t* pixel = area.data + static_cast<size_t>(y + ky) * area.stride + x;
      const uint8_t* dark = dot + ky * kernel.size;
      for (int kx = 0; kx < columns; ++kx) pixel[kx] = blend.result[dark[kx]][pixel[kx]];
    }
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x + columns);
    box.bottom = std::max(box.bottom, y + rows);
  });
  return box;
}

}  // namespace

InkedBox stampDots(const Sheet& sheet, const Page& page, double dpi, uint8_t ink, const PixelArea& area,
                   bool withUserGlyphs, const MoreDots& more) {
  const double scale = dpi / kUnitsPerInch;
  const int phases = phasesFor(dpi);
  DotPositions positions(area.width, area.height, phases);
  auto add = [&](const Dot& dot) { positions.add(dot.x * scale - area.left, dot.y * scale - area.top); };
  page.dots.forEach(add);
  if (withUserGlyphs) {
    for (const Glyph& glyph : page.glyphs) forEachUserGlyphDot(sheet, page, glyph, add);
  }
  if (more) more(add);
  return stampPositions(positions, roundDots(sheet.dotDiameter * scale, phases), ink, area);
}

void stampDotBits(const Sheet& sheet, const Page& page, double dpi, const BitArea& area) {
  const double scale = dpi / kUnitsPerInch;
  const int phases = phasesFor(dpi);
  const Kernels kernel = roundDots(sheet.dotDiameter * scale, phases);
  // Each phase's kernel as a bit mask a row; a kernel is narrower than 32.
  const int size = std::min(kernel.size, 31);
  std::vector<uint32_t> masks(static_cast<size_t>(phases) * phases * size);
  for (int py = 0; py < phases; ++py) {
    for (int px = 0; px < phases; ++px) {
      const uint8_t* cover = kernel.at(px, py);
      for (int ky = 0; ky < size; ++ky) {
        uint32_t mask = 0;
        for (int kx = 0; kx < size; ++kx) mask |= (cover[ky * kernel.size + kx] >= 128 ? 1u : 0u) << kx;
        masks[(static_cast<size_t>(py) * phases + px) * size + ky] = mask;
      }
    }
  }
  // Straight from the page's dots, each of which is one position already.
  const double subScale = scale * phases;
  page.dots.forEach([&](const Dot& dot) {
    const int subX = static_cast<int>(dot.x * subScale) - area.left * phases;
    const int subY = static_cast<int>(dot.y * subScale) - area.top * phases;
    if (subX < 0 || subY < 0) return;
    const int x = subX / phases, y = subY / phases;
    if (x >= area.width || y >= area.height) return;
    const uint32_t* mask = masks.data() +
                           (static_cast<size_t>(subY % phases) * phases + subX % phases) * size;
    const int rows = std::min(size, area.height - y);
    const int word = x / 32, shift = x % 32;
    uint32_t* row = area.data + static_cast<size_t>(y) * area.wordsPerRow + word;
    const bool spill = word + 1 < area.wordsPerRow;
    for (int ky = 0; ky < rows; ++ky, row += area.wordsPerRow) {
      const uint64_t bits = static_cast<uint64_t>(mask[ky]) << shift;
      row[0] |= static_cast<uint32_t>(bits);
      if (spill) row[1] |= static_cast<uint32_t>(bits >> 32);
    }
  });
}

GlyphStamp glyphStamp(const Sheet& sheet, const Page& page, const Glyph& glyph, double dpi) {
  GlyphStamp stamp;
  Units left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  forEachUserGlyphDot(sheet, page, glyph, [&](const Dot& dot) {
    const Units x = dot.x - glyph.x, y = dot.y - glyph.y;
    if (!any) left = right = x, top = bottom = y;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
    any = true;
  });
  if (!any) return stamp;
  const double scale = dpi / kUnitsPerInch;
  const int phases = phasesFor(dpi);
  const Kernels kernel = roundDots(sheet.dotDiameter * scale, phases);
  stamp.left = left;
  stamp.top = top;
  stamp.width = static_cast<int>((right - left) * scale) + kernel.size + 1;
  stamp.height = static_cast<int>((bottom - top) * scale) + kernel.size + 1;
  stamp.pixels.assign(static_cast<size_t>(stamp.width) * stamp.height, 0);
  DotPositions positions(stamp.width, stamp.height, phases);
  forEachUserGlyphDot(sheet, page, glyph, [&](const Dot& dot) {
    positions.add((dot.x - glyph.x - left) * scale, (dot.y - glyph.y - top) * scale);
  });
  stampPositions(positions, kernel, 255, {stamp.pixels.data(), stamp.width, stamp.width, stamp.height});
  return stamp;
}

}  // namespace tvx::preview
