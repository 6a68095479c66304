#pragma once
// The alignment page: printed on plain paper and laid over the real stock
// against the light, it shows how far the printer puts the print off. It
// draws the stock's outline and labels, a crosshair at each label's
// top-left corner (with a millimetre scale at the first and last label's),
// and rulers along the edges, in millimetres (top, left) and sixteenths of
// an inch (bottom, right). The offset and feed correction given are applied,
// so a corrected page shows its corners on the labels' corners.
#include <string>

#include "tools/preview/composed_output.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview {

class AlignmentPage {
 public:
  AlignmentPage(const PaperStock& stock, std::string title, Units offsetX, Units offsetY, double feedScale);
  // Draws the page on `cr`, whose user space is in device units, `scale`
  // of them to one model unit.
  void draw(cairo_t* cr, double scale, const PaintColours& colours);

 private:
  void drawCorners(cairo_t* cr, Units lineWidth);
  void drawRulers(cairo_t* cr, Units lineWidth);
  void drawTitle(cairo_t* cr);

  const PaperStock& stock_;
  std::string title_;
  Units offsetX_;
  Units offsetY_;
  double feedScale_;
};

}  // namespace tvx::preview
