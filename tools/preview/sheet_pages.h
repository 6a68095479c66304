#pragma once
// Label sheets drawn from a plan: the sheet's label outlines faintly, then
// each continuous label of the job at its place and scale on the sheet.
#include "tools/preview/composed_output.h"
#include "tools/preview/page_renderer.h"
#include "tools/preview/sheet_placement.h"

namespace tvx::preview {

class SheetPages : public ComposedPages {
 public:
  // `labels` collected from a job on `labelStock`; `sheetStock` is the sheet.
  SheetPages(const Sheet& sheet, const std::vector<Page>& labels, const PaperStock& labelStock,
             const PaperStock& sheetStock, const SheetPlan& plan, bool outline,
             TextLook text = TextLook::Dots);
  size_t pageCount() const override { return plan_.sheets.size(); }
  void drawPage(cairo_t* cr, size_t index, double scale, const PaintColours& colours) override;

 private:
  const std::vector<Page>& labels_;
  const PaperStock& sheetStock_;
  const SheetPlan& plan_;
  bool outline_;
  PageRenderer renderer_;
};

// The outline never gets thinner than one device pixel, so it shows.
Units outlineWidthFor(double scale);

}  // namespace tvx::preview
