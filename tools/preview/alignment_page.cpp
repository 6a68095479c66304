/*
 * Paints one page of crosshairs, rulers and instructions onto a cairo context, working in model
 * units. draw() sets up the transform, ink and font that the private drawing methods rely on, then
 * paints the stock's outline, the crosshairs, the rulers and the title in that order. line() only
 * adds to cairo's current path, which a caller must stroke, while label() paints its text at once.
 * labelCorners() turns every kind of stock into one list of points, so drawCorners() need not tell
 * them apart.
 */
#include "tools/preview/alignment_page.h"

#include <cmath>
#include <vector>

#include "tools/preview/label_templates.h"
#include "tools/preview/sheet_pages.h"
#include "tools/preview/stock_painter.h"

namespace tvx::preview {
namespace {

constexpr double kMillimetre = kUnitsPerInch / 25.4;
constexpr double kSixteenth = kUnitsPerInch / 16.0;
constexpr double kCrossArm = 10 * kMillimetre;  // the scale reads 10 mm either way
constexpr double kTextSize = kUnitsPerInch / 8.0;  // 9 points

struct Corner {
  double x;
  double y;
};

// The top-left corners of the stock's labels; for plain paper and
// envelopes, the print origin.
std::vector<Corner> labelCorners(const PaperStock& stock) {
  std::vector<Corner> corners;
  // A sheet template, where there is one, decides the corners whatever the stock's kind.
  if (stock.sheet) {
    for (int i = 0; i < stock.sheet->labelsPerSheet(); ++i) {
      Corner c{};
      stock.sheet->labelCorner(i, c.x, c.y);
      corners.push_back(c);
    }
  } else if (stock.kind == StockKind::Labels) {
    // Only labels that end on the page count: with top 0, height 90, pitch 100 and page length
    // 290, the tops 0, 100 and 200 are kept. The pitch must be above zero for the loop to end.
    for (Units top = stock.labelTop; top + stock.labelHeight <= stock.pageLength; top += stock.labelPitch) {
      corners.push_back({static_cast<double>(stock.labelLeft), static_cast<double>(top)});
    }
  } else {
    corners.push_back({static_cast<double>(stock.originX), static_cast<double>(stock.originY)});
  }
  return corners;
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

void label(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Ticks every `step` along one edge of a page `w` x `h`, longer every
// `medium`th and longest, numbered, every `major`th; `edge` 0 to 3 is the
// top, left, bottom and right edge.
struct Ruler {
  double step;
  int medium;
  int major;
  int edge;
};

// The ticks go into the path, to be stroked; `numbers` shows the numbers.
void drawRuler(cairo_t* cr, const Ruler& r, double w, double h, bool numbers) {
  const bool across = r.edge % 2 == 0;
  const double length = across ? w : h;
  // From the edge inward: the point `along` the edge, `in` from it.
  auto at = [&](double along, double in, double& x, double& y) {
    x = across ? along : (r.edge == 1 ? in : w - in);
    y = across ? (r.edge == 0 ? in : h - in) : along;
  };
  // Starting at 1 and stopping short of the length leaves the page's own corners without ticks.
  for (int i = 1; i * r.step < length; ++i) {
    // `major` is tested first because its multiples may be multiples of `medium` too: with 4 and
    // 16, tick 16 is 4 mm long, ticks 4, 8 and 12 are 2.5 mm and the others 1.5 mm.
    const double tick = (i % r.major == 0 ? 4 : i % r.medium == 0 ? 2.5 : 1.5) * kMillimetre;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    at(i * r.step, 0, x0, y0);
    at(i * r.step, tick, x1, y1);
    if (!numbers) line(cr, x0, y0, x1, y1);
    if (!numbers || i % r.major != 0) continue;
    // The top and left rulers step in millimetres, so `i` is the number itself; on the inch rulers
    // tick 32 with 16 to the inch gives "2 in".
    const std::string number = r.edge < 2 ? std::to_string(i) : std::to_string(i / r.major) + " in";
    double tx = 0, ty = 0;
    at(i * r.step + (across ? 0.5 * kMillimetre : 0.25 * kTextSize), tick + (across ? 0 : 0.5 * kMillimetre),
       tx, ty);
    // Text runs rightwards from its start, so on the right edge it starts 7 mm further in to leave
    // it room before the tick.
    if (r.edge == 3) tx -= 7 * kMillimetre;
    label(cr, tx, ty, number);
  }
}

}  // namespace

// The stock is kept by reference and must outlive the page.
AlignmentPage::AlignmentPage(const PaperStock& stock, std::string title, Units offsetX, Units offsetY,
                             double feedScale)
    : stock_(stock), title_(std::move(title)), offsetX_(offsetX), offsetY_(offsetY), feedScale_(feedScale) {}

void AlignmentPage::drawCorners(cairo_t* cr, Units lineWidth) {
  const std::vector<Corner> corners = labelCorners(stock_);
  for (size_t i = 0; i < corners.size(); ++i) {
    const Corner c = corners[i];
    // With a single corner, as on plain paper, the first is also the last and gets the scale.
    const bool scaled = i == 0 || i + 1 == corners.size();
    const double arm = scaled ? kCrossArm : 3 * kMillimetre;
    line(cr, c.x - arm, c.y, c.x + arm, c.y);
    line(cr, c.x, c.y - arm, c.x, c.y + arm);
    if (!scaled) continue;
    for (int mm = -10; mm <= 10; ++mm) {
      if (mm == 0) continue;
      const double tick = (mm % 5 == 0 ? 1.5 : 0.7) * kMillimetre;
      line(cr, c.x + mm * kMillimetre, c.y - tick, c.x + mm * kMillimetre, c.y + tick);
      line(cr, c.x - tick, c.y + mm * kMillimetre, c.x + tick, c.y + mm * kMillimetre);
    }
  }
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void AlignmentPage::drawRulers(cairo_t* cr, Units lineWidth) {
  cairo_set_font_size(cr, kTextSize * 0.7);
  // Millimetres along the top and left edges, numbered every centimetre in
  // millimetres; sixteenths of an inch along the bottom and right ones.
  for (bool numbers : {false, true}) {
    // The first pass gathers the ticks of all four edges into one path and strokes it; the second
    // only shows the numbers.
    for (int edge = 0; edge < 4; ++edge) {
      const Ruler ruler = edge < 2 ? Ruler{kMillimetre, 5, 10, edge} : Ruler{kSixteenth, 4, 16, edge};
      drawRuler(cr, ruler, stock_.width, stock_.pageLength, numbers);
    }
    cairo_set_line_width(cr, lineWidth);
    if (!numbers) cairo_stroke(cr);
  }
}

void AlignmentPage::drawTitle(cairo_t* cr) {
  const std::string lines[] = {
      title_,
      "Print at 100 % on plain paper, lay it over the stock against the light and",
      "read, on the scales at the first and the last label, how far each printed",
      "crosshair lies from its label's corner. Pass the first label's distance",
      "with the other sign as --offset X,Y (right and down count positive); if the",
      "last row is off by more than the first, by D mm over L mm down the page, add",
      "--scale-feed 100-100*D/L. Print this page again with them to check.",
  };
  cairo_set_font_size(cr, kTextSize);
  const double x = stock_.width / 2 - 3.1 * kUnitsPerInch;
  double y = stock_.pageLength / 2 - 3 * kTextSize;
  for (const std::string& text : lines) {
    // On narrow stock the centred start would fall off the page or into the left ruler, so the
    // text never starts less than 12 mm in.
    label(cr, std::max(x, 12 * kMillimetre), y, text);
    y += kTextSize * 1.3;
  }
}

void AlignmentPage::draw(cairo_t* cr, double scale, const PaintColours& colours) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  // cairo applies the latest transform to a point first, so the feed factor stretches the drawing
  // but not the offset: y 1000 with factor 1.01 and offset 50 lands at 1060, before `scale`.
  cairo_translate(cr, offsetX_, offsetY_);
  cairo_scale(cr, 1, feedScale_);
  cairo_set_source_rgba(cr, colours.ink[0], colours.ink[1], colours.ink[2], colours.ink[3]);
  const Units lineWidth = outlineWidthFor(scale);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  drawStockOutline(cr, stock_, lineWidth);
  // Drops any path left over, which drawCorners() would otherwise stroke along with its own.
  cairo_new_path(cr);
  drawCorners(cr, lineWidth);
  drawRulers(cr, lineWidth);
  drawTitle(cr);
  cairo_restore(cr);
}

}  // namespace tvx::preview
