#include "tools/preview/sheet_placement.h"

#include <algorithm>
#include <cmath>

namespace tvx::preview {
namespace {

Units bandTopOf(const PaperStock& stock, long label) {
  return stock.labelTop + static_cast<Units>(label % labelsPerPage(stock)) * stock.labelPitch;
}

}  // namespace

PaperStock sheetStock(const LabelTemplate& t) {
  PaperStock stock{t.name(),
                   t.description,
                   StockKind::Sheet,
                   static_cast<Units>(std::lround(t.pageWidth)),
                   static_cast<Units>(std::lround(t.pageHeight)),
                   0,
                   0};
  stock.sheet = &t;
  return stock;
}

void markupBox(const LabelTemplate& t, double& left, double& top, double& right, double& bottom) {
  const double m = t.markupMargin;
  if (t.shape == LabelShape::Rectangle) {
    left = top = m;
    right = t.labelWidth - m;
    bottom = t.labelHeight - m;
    return;
  }
  // The largest rectangle of the shape's proportions inside an oval is
  // 1/sqrt(2) of its axes.
  const double halfWidth = std::max(0.0, t.labelWidth / 2 - m) / std::sqrt(2.0);
  const double halfHeight = std::max(0.0, t.labelHeight / 2 - m) / std::sqrt(2.0);
  left = t.labelWidth / 2 - halfWidth;
  right = t.labelWidth / 2 + halfWidth;
  top = t.labelHeight / 2 - halfHeight;
  bottom = t.labelHeight / 2 + halfHeight;
}

void LabelCollector::takePage(const Sheet& sheet, Page&& page) {
  sheet_ = sheet;
  const size_t first = static_cast<size_t>(pages_++) * labelsPerPage(stock_);
  auto labelFor = [&](Units top) -> Page& {
    const size_t label = first + static_cast<size_t>(labelAt(stock_, top));
    if (labels_.size() <= label) labels_.resize(label + 1);
    return labels_[label];
  };
  for (const Glyph& glyph : page.glyphs) {
    const InkBox box = inkOf(sheet, glyph);
    if (box.empty()) continue;
    Page& label = labelFor(box.top);
    // Every label keeps the page's downloaded shapes, so its glyphs' indexes hold.
    if (glyph.userShape >= 0 && label.shapes.empty()) label.shapes = page.shapes;
    label.glyphs.add(glyph);
  }
  page.dots.forEach([&](const Dot& dot) { labelFor(dot.y).dots.add(dot); });
}

SheetPlan planSheets(const Sheet& sheetOf, const std::vector<Page>& labels, const PaperStock& stock,
                     const SheetRequest& request) {
  SheetPlan plan;
  const LabelTemplate& t = *request.sheet;
  const int perSheet = t.labelsPerSheet();
  const long count = static_cast<long>(labels.size());
  double mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
  markupBox(t, mLeft, mTop, mRight, mBottom);

  for (long k = 0; k < count; ++k) {
    const long slot = request.start - 1 + k;
    const size_t sheet = static_cast<size_t>(slot / perSheet);
    if (plan.sheets.size() <= sheet) plan.sheets.resize(sheet + 1);
    double cornerX = 0, cornerY = 0;
    t.labelCorner(static_cast<int>(slot % perSheet), cornerX, cornerY);

    Placement placement;
    placement.sourcePage = static_cast<size_t>(k);
    placement.bandTop = bandTopOf(stock, k);
    placement.bandHeight = stock.labelPitch;
    // True size and place: the continuous label's corner on the sheet label's.
    double x = cornerX - stock.labelLeft;
    double y = cornerY;
    InkBox box = inkOf(sheetOf, labels[static_cast<size_t>(k)]);
    if (!box.empty()) {
      // From the continuous label's corner.
      box = {box.left - stock.labelLeft, box.top - placement.bandTop, box.right - stock.labelLeft,
             box.bottom - placement.bandTop};
      const bool inMargin = box.left >= mLeft && box.top >= mTop && box.right <= mRight &&
                            box.bottom <= mBottom;
      if (!request.fit) {
        plan.outsideMargin += !inMargin;
        plan.outsideLabel +=
            !(box.left >= 0 && box.top >= 0 && box.right <= t.labelWidth && box.bottom <= t.labelHeight);
      } else if (!inMargin) {
        const double w = box.right - box.left, h = box.bottom - box.top;
        const double scale = std::min({1.0, (mRight - mLeft) / w, (mBottom - mTop) / h});
        // The ink's corner stays where it was as far as the margin allows.
        const double left = std::clamp<double>(box.left, mLeft, std::max(mLeft, mRight - w * scale));
        const double top = std::clamp<double>(box.top, mTop, std::max(mTop, mBottom - h * scale));
        placement.scale = scale;
        x = cornerX + left - (stock.labelLeft + box.left) * scale;
        y = cornerY + top - box.top * scale;
        if (scale < 1) {
          ++plan.scaled;
          plan.smallest = std::min(plan.smallest, scale);
        }
      }
    }
    // A printer that feeds long or short stretches the distances down the
    // sheet, not the print of one label.
    placement.x = x + request.offsetX;
    placement.y = y * request.feedScale + request.offsetY;
    plan.sheets[sheet].labels.push_back(placement);
    ++plan.labels;
  }
  // A job that prints nothing is one blank sheet, as it is one blank page.
  if (plan.sheets.empty()) plan.sheets.resize(1);
  return plan;
}

}  // namespace tvx::preview
