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
  return {.name = t.name(),
          .description = t.description,
          .kind = StockKind::Sheet,
          .width = static_cast<Units>(std::lround(t.pageWidth)),
          .pageLength = static_cast<Units>(std::lround(t.pageHeight)),
          .originX = 0,
          .originY = 0,
          .sheet = &t};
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

Placement placeLabel(const Sheet& sheet, const Page& label, long index, const PaperStock& stock,
                     const SheetRequest& request, SheetTally& tally) {
  const LabelTemplate& t = *request.sheet;
  const long slot = request.start - 1 + index;
  double cornerX = 0, cornerY = 0;
  t.labelCorner(static_cast<int>(slot % t.labelsPerSheet()), cornerX, cornerY);
  double mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
  markupBox(t, mLeft, mTop, mRight, mBottom);

  Placement placement;
  placement.sheet = static_cast<size_t>(slot / t.labelsPerSheet());
  placement.bandTop = bandTopOf(stock, index);
  // True size and place: the continuous label's corner on the sheet label's.
  double x = cornerX - stock.labelLeft;
  double y = cornerY;
  InkBox box = inkOf(sheet, label);
  if (!box.empty()) {
    ++tally.labels;
    // From the continuous label's corner.
    box = {box.left - stock.labelLeft, box.top - placement.bandTop, box.right - stock.labelLeft,
           box.bottom - placement.bandTop};
    const bool inMargin = box.left >= mLeft && box.top >= mTop && box.right <= mRight &&
                          box.bottom <= mBottom;
    if (!request.fit) {
      tally.outsideMargin += !inMargin;
      tally.outsideLabel +=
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
        ++tally.scaled;
        tally.smallest = std::min(tally.smallest, scale);
      }
    }
  }
  // A printer that feeds long or short stretches the distances down the
  // sheet, not the print of one label.
  placement.x = x + request.offsetX;
  placement.y = y * request.feedScale + request.offsetY;
  return placement;
}

}  // namespace tvx::preview
