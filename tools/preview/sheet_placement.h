#pragma once
// Putting a job printed for continuous labels onto label sheets: each
// label's pitch of paper becomes the next label of the sheet, row by row,
// as many sheets as it takes. A label keeps its place on the label (its
// distance from the label's top-left corner); ink that would leave the
// sheet label's markup margin is moved inside it and, where it is larger
// than the margin's box, scaled down to fit (its shape kept, never grown).
#include <vector>

#include "tools/preview/ink_bounds.h"
#include "tools/preview/label_templates.h"
#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview {

struct SheetRequest {
  const LabelTemplate* sheet = nullptr;
  int start = 1;      // the first sheet label to use, from 1
  bool fit = true;    // false: true size, true place
  Units offsetX = 0;  // the whole sheet moved right and down
  Units offsetY = 0;
  double feedScale = 1;  // distances down the sheet scaled by this
};

// Continuous label `index` (from 0, counted from the top of the job) drawn
// on sheet `sheet`: its marks, where they were on their page of the
// carrier, drawn at `scale` with the point (0, bandTop) of that page (the
// carrier's left edge at the label's top) at (x, y) of the sheet.
struct Placement {
  size_t sheet = 0;
  Units bandTop = 0;
  double scale = 1;
  double x = 0;
  double y = 0;
};

// What placing the labels came to, for the report.
struct SheetTally {
  int labels = 0;         // continuous labels with ink placed
  int scaled = 0;         // of them, scaled down to fit
  double smallest = 1;    // the smallest scale
  int outsideLabel = 0;   // with ink off their sheet label (true size only)
  int outsideMargin = 0;  // with ink off the markup margin (true size only)
};

// Where label `index`, whose marks are `label`, goes; counted into `tally`.
Placement placeLabel(const Sheet& sheet, const Page& label, long index, const PaperStock& stock,
                     const SheetRequest& request, SheetTally& tally);

// The label sheet `t` as paper: its page size, with its labels.
PaperStock sheetStock(const LabelTemplate& t);

// The box of a sheet label, from its top-left corner, that print keeps
// inside: within the markup margin, and for a round or oval label within
// the rectangle the margin's curve holds.
void markupBox(const LabelTemplate& t, double& left, double& top, double& right, double& bottom);

}  // namespace tvx::preview
