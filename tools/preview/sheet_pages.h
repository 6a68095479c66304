#pragma once
// Label sheets drawn as the job comes: each page of continuous labels is
// cut into its labels, each label placed on its sheet, and a sheet drawn
// and let go once the job has moved past it, so a job of any length holds
// one sheet's labels at a time. A sheet shows its label outlines faintly
// and each continuous label at its place and scale.
#include <memory>
#include <vector>

#include "tools/preview/composed_output.h"
#include "tools/preview/escp_interpreter.h"
#include "tools/preview/page_renderer.h"
#include "tools/preview/sheet_placement.h"

namespace tvx::preview {

class SheetWriter : public PageSink {
 public:
  // The job printed on continuous labels `labelStock`, drawn on
  // `sheetStock` (the sheet of `request`) into `out`.
  SheetWriter(const PaperStock& labelStock, const PaperStock& sheetStock, const SheetRequest& request,
              bool outline, TextLook text, ComposedWriter& out);
  void takePage(const Sheet& sheet, Page&& page) override;
  // Draws the last sheet (a job that prints nothing is one blank sheet)
  // and puts the output in place.
  WriteResult finish();
  const SheetTally& tally() const { return tally_; }

 private:
  void place(long index, Page&& label);
  void drawSheet();

  const PaperStock& labelStock_;
  const PaperStock& sheetStock_;
  SheetRequest request_;
  bool outline_;
  TextLook text_;
  ComposedWriter& out_;
  Sheet sheet_;
  std::unique_ptr<PageRenderer> renderer_;
  long pagesTaken_ = 0;
  size_t current_ = 0;  // the sheet being filled
  size_t drawn_ = 0;    // sheets drawn
  std::vector<std::pair<Placement, Page>> labels_;  // on the current sheet
  SheetTally tally_;
};

// The outline never gets thinner than one device pixel, so it shows.
Units outlineWidthFor(double scale);

}  // namespace tvx::preview
