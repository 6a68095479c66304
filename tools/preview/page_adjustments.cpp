#include "tools/preview/page_adjustments.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/preview/ink_bounds.h"

namespace tvx::preview {

const PaperStock& layoutEnvelope() { return *stockByName("envelope-10"); }

namespace {

// How far the addressee block moves on a side `length` long where the #10
// envelope's is `laidOut`: as far as the side is longer, so that it keeps
// its distance from the far edge; on a shorter side half as far, so that
// it starts no nearer the near edge than the middle, as on the #10.
Units addresseeShift(Units length, Units laidOut) {
  return length >= laidOut ? length - laidOut : (length - laidOut) / 2;
}

// A copy of `page` with each glyph and dot moved by `move`.
template <typename Move>
Page moved(const Page& page, Move move) {
  Page out;
  out.shapes = page.shapes;
  for (Glyph glyph : page.glyphs) {
    move(glyph.x, glyph.y);
    out.glyphs.add(glyph);
  }
  page.dots.forEach([&](Dot dot) {
    move(dot.x, dot.y);
    out.dots.add(dot);
  });
  return out;
}

}  // namespace

Page placedOnEnvelope(const Sheet& sheet, const Page& page, const PaperStock& envelope) {
  const PaperStock& laidOut = layoutEnvelope();
  const Units middleX = laidOut.width / 2, middleY = laidOut.pageLength / 2;
  // Where each row of marks starts across: a row that starts in the upper
  // left quarter belongs to the block at the top, however far it runs.
  std::map<Units, Units> rowStart;
  auto note = [&](Units x, Units y) {
    auto [at, fresh] = rowStart.emplace(y, x);
    if (!fresh) at->second = std::min(at->second, x);
  };
  for (const Glyph& glyph : page.glyphs) note(glyph.x, glyph.y);
  page.dots.forEach([&](const Dot& dot) { note(dot.x, dot.y); });
  auto atTop = [&](Units y) { return y < middleY && rowStart[y] < middleX; };
  // The block at the top is the return address in the upper left corner,
  // unless it reaches across the middle: then it was centred on the #10,
  // and is centred on this envelope.
  Units topRight = 0;
  for (const Glyph& glyph : page.glyphs) {
    if (atTop(glyph.y)) topRight = std::max(topRight, glyph.x + glyph.width);
  }
  page.dots.forEach([&](const Dot& dot) {
    if (atTop(dot.y)) topRight = std::max(topRight, dot.x + sheet.dotDiameter);
  });
  const Units topShift = topRight > middleX ? (envelope.width - laidOut.width) / 2 : 0;
  const Units dx = addresseeShift(envelope.width, laidOut.width);
  const Units dy = addresseeShift(envelope.pageLength, laidOut.pageLength);
  return moved(page, [&](Units& x, Units& y) {
    if (atTop(y)) {
      x += topShift;
      return;
    }
    x += dx;
    y += dy;
  });
}

Page feedScaled(const Page& page, double scale) {
  return moved(page, [scale](Units&, Units& y) { y = static_cast<Units>(std::lround(y * scale)); });
}

PageAdjuster::PageAdjuster(PageSink& next, const PaperStock& stock, double feedScale)
    : next_(next), stock_(stock), feedScale_(feedScale) {}

void PageAdjuster::takePage(const Sheet& sheet, Page&& page) {
  Sheet adjusted = sheet;
  if (stock_.kind == StockKind::Envelope) {
    page = placedOnEnvelope(sheet, page, stock_);
    adjusted.pageWidth = stock_.width;
    adjusted.pageLength = stock_.pageLength;
  }
  if (feedScale_ != 1) page = feedScaled(page, feedScale_);
  inkOff_ += stock_.kind == StockKind::Labels ? labelsWithInkOff(adjusted, page, stock_)
                                              : inkOffPaper(adjusted, page, stock_);
  next_.takePage(adjusted, std::move(page));
}

}  // namespace tvx::preview
