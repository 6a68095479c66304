#include "tools/preview/ink_bounds.h"

#include <algorithm>
#include <set>

namespace tvx::preview {

InkBox inkOf(const Sheet& sheet, const Glyph& glyph) {
  const bool blank = glyph.userShape < 0 && (glyph.code == ' ' || glyph.code == 0 || glyph.code == 255);
  if (blank && !(glyph.style & kUnderline)) return {};
  // A built-in character is drawn with a font one body high on the
  // baseline: its ascenders reach 6/7 of a body above the baseline, the
  // accents of the upper half of the character set a whole body, its
  // descenders a quarter body below. A downloaded one stays in its body.
  const Units baseline = glyph.y + sheet.baseline;
  const Units ascent = glyph.code >= 128 ? sheet.bodyHeight : sheet.bodyHeight * 6 / 7;
  const Units up = glyph.userShape < 0 ? ascent : sheet.baseline;
  const Units down = glyph.userShape < 0 ? sheet.bodyHeight / 4 : sheet.bodyHeight - sheet.baseline;
  return {glyph.x, baseline - up * glyph.heightScale, glyph.x + std::max(glyph.width, Units{1}),
          baseline + down};
}

InkBox inkOf(const Sheet& sheet, const Dot& dot) {
  return {dot.x, dot.y, dot.x + sheet.dotDiameter, dot.y + sheet.dotDiameter};
}

InkBox inkOf(const Sheet& sheet, const Page& page) {
  InkBox box;
  for (const Glyph& glyph : page.glyphs) box.add(inkOf(sheet, glyph));
  page.dots.forEach([&](const Dot& dot) { box.add(inkOf(sheet, dot)); });
  return box;
}

bool inkOffPaper(const Sheet& sheet, const Page& page, const PaperStock& stock) {
  return !inkOf(sheet, page).inside(0, 0, stock.width, stock.pageLength);
}

int labelsPerPage(const PaperStock& stock) { return std::max<int>(1, stock.pageLength / stock.labelPitch); }

int labelAt(const PaperStock& stock, Units top) {
  return std::clamp<int>((top - stock.labelTop) / stock.labelPitch, 0, labelsPerPage(stock) - 1);
}

int labelsWithInkOff(const Sheet& sheet, const Page& page, const PaperStock& stock) {
  std::set<int> labels;
  auto check = [&](const InkBox& box) {
    if (box.empty()) return;
    const int label = labelAt(stock, box.top);
    const Units top = stock.labelTop + label * stock.labelPitch;
    if (!box.inside(stock.labelLeft, top, stock.labelLeft + stock.labelWidth, top + stock.labelHeight)) {
      labels.insert(label);
    }
  };
  for (const Glyph& glyph : page.glyphs) check(inkOf(sheet, glyph));
  page.dots.forEach([&](const Dot& dot) { check(inkOf(sheet, dot)); });
  return static_cast<int>(labels.size());
}

}  // namespace tvx::preview
