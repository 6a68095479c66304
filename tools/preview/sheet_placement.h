#pragma once
// Putting a job printed for continuous labels onto label sheets: each
// label's pitch of paper becomes the next label of the sheet, row by row,
// as many sheets as it takes. A label keeps its place on the label (its
// distance from the label's top-left corner); ink that would leave the
// sheet label's markup margin is moved inside it and, where it is larger
// than the margin's box, scaled down to fit (its shape kept, never grown).
#include <vector>

#include "tools/preview/escp_interpreter.h"
#include "tools/preview/ink_bounds.h"
#include "tools/preview/label_templates.h"
#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview {

// A job printed on continuous labels `stock`, taken a page at a time and
// kept one page a label: label k holds the marks of the k-th label from the
// top of the first page, where they were on their page. Blank labels at
// the end are left out.
class LabelCollector : public PageSink {
 public:
  explicit LabelCollector(const PaperStock& stock) : stock_(stock) {}
  void takePage(const Sheet& sheet, Page&& page) override;
  const Sheet& sheet() const { return sheet_; }
  const std::vector<Page>& labels() const { return labels_; }

 private:
  const PaperStock& stock_;
  Sheet sheet_;
  int pages_ = 0;
  std::vector<Page> labels_;
};

// One continuous label drawn on a sheet: page `sourcePage` of the labels,
// the band from `bandTop` down `bandHeight` (the whole carrier across),
// drawn at `scale` with the band's left end at the top of the label,
// (0, bandTop) of the source page, at (x, y) of the sheet.
struct Placement {
  size_t sourcePage = 0;
  Units bandTop = 0;
  Units bandHeight = 0;
  double scale = 1;
  double x = 0;
  double y = 0;
};

struct SheetPage {
  std::vector<Placement> labels;
};

struct SheetPlan {
  std::vector<SheetPage> sheets;
  int labels = 0;         // continuous labels placed
  int scaled = 0;         // of them, scaled down to fit
  double smallest = 1;    // the smallest scale
  int outsideLabel = 0;   // with ink off their sheet label (true size only)
  int outsideMargin = 0;  // with ink off the markup margin (true size only)
};

struct SheetRequest {
  const LabelTemplate* sheet = nullptr;
  int start = 1;     // the first sheet label to use, from 1
  bool fit = true;   // false: true size, true place
  Units offsetX = 0;  // the whole sheet moved right and down
  Units offsetY = 0;
  double feedScale = 1;  // distances down the sheet scaled by this
};

// `labels` are collected from a job printed on `stock`, continuous labels.
SheetPlan planSheets(const Sheet& sheet, const std::vector<Page>& labels, const PaperStock& stock,
                     const SheetRequest& request);

// The label sheet `t` as paper: its page size, with its labels.
PaperStock sheetStock(const LabelTemplate& t);

// The box of a sheet label, from its top-left corner, that print keeps
// inside: within the markup margin, and for a round or oval label within
// the rectangle the margin's curve holds.
void markupBox(const LabelTemplate& t, double& left, double& top, double& right, double& bottom);

}  // namespace tvx::preview
