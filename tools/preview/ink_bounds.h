#pragma once
// Where the ink of a page lies: the box each character cell and dot
// covers, and whether a page's ink stays on the paper or on its labels.
#include <algorithm>
#include <limits>

#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview {

struct InkBox {
  Units left = std::numeric_limits<Units>::max();
  Units top = std::numeric_limits<Units>::max();
  Units right = std::numeric_limits<Units>::min();
  Units bottom = std::numeric_limits<Units>::min();

  bool empty() const { return left > right; }
  void add(const InkBox& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
  bool inside(Units l, Units t, Units r, Units b) const {
    return empty() || (left >= l && top >= t && right <= r && bottom <= b);
  }
};

// Where a character can leave ink (a space only when underlined): its
// width across, and from its tallest accent to its lowest descender,
// double height reaching up. Empty for a blank.
InkBox inkOf(const Sheet& sheet, const Glyph& glyph);
InkBox inkOf(const Sheet& sheet, const Dot& dot);

// The ink of a whole page.
InkBox inkOf(const Sheet& sheet, const Page& page);

// Whether a page has ink off the paper `stock`.
bool inkOffPaper(const Sheet& sheet, const Page& page, const PaperStock& stock);

// How many of the continuous labels of one page of `stock` carry ink off
// their label. A mark belongs to the label whose pitch its top starts in.
int labelsWithInkOff(const Sheet& sheet, const Page& page, const PaperStock& stock);

// The label of a page of continuous labels `stock` that a mark whose top
// is at `top` belongs to, from 0.
int labelAt(const PaperStock& stock, Units top);
int labelsPerPage(const PaperStock& stock);

}  // namespace tvx::preview
