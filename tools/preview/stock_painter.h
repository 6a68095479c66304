#pragma once
// The faint outline of the paper under the print: the sheet's edge, the
// label carrier with its tractor holes and labels, the labels of a label
// sheet, or the envelope.
#include <cairo.h>

#include "tools/preview/paper_stock.h"

namespace tvx::preview {

// User space in model units; draws in the current source.
void drawStockOutline(cairo_t* cr, const PaperStock& stock, Units lineWidth);

// Adds the outline of one label of `t` with its top-left corner at (x, y)
// to the current path.
void addLabelShape(cairo_t* cr, const LabelTemplate& t, double x, double y);

}  // namespace tvx::preview
