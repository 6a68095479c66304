#pragma once
// Pages dense with dots (bit images, downloaded characters) drawn straight
// into pixels instead of one vector shape per dot: each distinct dot
// position is stamped once with a round dot of the printer's size, so the
// work and the output of a page stay in proportion to the paper it covers
// however often the head strikes the same places.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/preview/page_model.h"

namespace tvx::preview {

// The dots a page puts on the paper, downloaded characters included,
// counted without laying them out.
size_t dotsOn(const Page& page);

// A greyscale (darkness) pixel buffer the dots are stamped into.
struct PixelArea {
  uint8_t* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
  int left = 0;  // where the buffer's first pixel lies on the page, in pixels
  int top = 0;
};

// The pixels rows [top, bottom) and columns [left, right) that were inked.
struct InkedBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// Stamps the dots of `page` at `dpi` into `area`, laying each over what is
// there (`ink` is full darkness): the bit-image dots, and
// the downloaded characters' too when `withUserGlyphs`.
// `more` visits dots of the page drawn elsewhere (the text in dots) with
// the function that takes each.
using DotVisitor = std::function<void(const Dot&)>;
using MoreDots = std::function<void(const DotVisitor&)>;
InkedBox stampDots(const Sheet& sheet, const Page& page, double dpi, uint8_t ink, const PixelArea& area,
                   bool withUserGlyphs = true, const MoreDots& more = {});

// One bit a pixel, in rows of 32-bit words with the leftmost pixel in the
// lowest bit (cairo's A1 on this machine).
struct BitArea {
  uint32_t* data = nullptr;
  int wordsPerRow = 0;
  int width = 0;
  int height = 0;
  int left = 0;  // where the first pixel lies on the page, in pixels
  int top = 0;
};

// The bit-image dots of `page` at `dpi` as one bit a pixel: a pixel is set
// where a dot covers at least half of it.
void stampDotBits(const Sheet& sheet, const Page& page, double dpi, const BitArea& area);

// A downloaded character drawn once at `dpi`, to be laid wherever it is
// printed: its dots relative to the glyph do not depend on where it stands.
struct GlyphStamp {
  Units left = 0;  // the stamp's top-left corner from the glyph's x and y
  Units top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // darkness, `width` bytes a row
};
GlyphStamp glyphStamp(const Sheet& sheet, const Page& page, const Glyph& glyph, double dpi);

}  // namespace tvx::preview
