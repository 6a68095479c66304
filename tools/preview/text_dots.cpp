#include "tools/preview/text_dots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/cp437.h"
#include "tools/preview/text_painter.h"

namespace tvx::preview {
namespace {

// How much of a dot cell the face must cover for the pin to fire.
constexpr int kCoverageThreshold = 96;
constexpr Units kPica = inchFraction(1, 10);

// clang-format off
// CP437 0xB3 to 0xDA: arms up, down, left, right.
constexpr BoxArms kBoxArms[] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},  // │ ┤ ╡ ╢ ╖ ╕
    {2, 2, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},  // ╣ ║ ╗ ╝ ╜ ╛
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1},  // ┐ └ ┴ ┬ ├ ─
    {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // ┼ ╞ ╟ ╚ ╔ ╩
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1},  // ╦ ╠ ═ ╬ ╧ ╨
    {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},  // ╤ ╥ ╙ ╘ ╒ ╓
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},                              // ╫ ╪ ┘ ┌
};
// clang-format on
constexpr uint8_t kFirstBox = 0xB3;

uint64_t keyOf(const Glyph& glyph) {
  const uint64_t style = glyph.style & (kItalic | kLetterQuality | kProportional | kSansSerif);
  const uint64_t fontWidth = static_cast<uint64_t>(glyph.fontWidth / std::max<int>(glyph.widthScale, 1));
  const uint64_t width = static_cast<uint64_t>(glyph.width / std::max<int>(glyph.widthScale, 1));
  return glyph.code | style << 8 | (fontWidth & 0xFFFFF) << 16 | (width & 0xFFFFF) << 36;
}

// The dot grid a cell of `width` takes on `grid`.
CharacterDots emptyCell(const TextGrid& grid, Units width) {
  CharacterDots dots;
  dots.fullColumn = grid.columnPitch;
  dots.columnStep = grid.halfDots ? grid.columnPitch / 2 : grid.columnPitch;
  dots.rowPitch = grid.rowPitch;
  dots.rows = grid.rows;
  dots.columns.assign(static_cast<size_t>(std::max<Units>(1, width / dots.columnStep)), 0);
  return dots;
}

// The pins of a head fire at most once a whole column: of two dots half a
// column apart in a row, the right one goes.
void keepWholeColumnsApart(CharacterDots& dots) {
  for (size_t c = 1; c < dots.columns.size(); ++c) dots.columns[c] &= ~dots.columns[c - 1];
}

// Where the lines of a line-drawing character lie in its cell.
struct BoxLines {
  int step = 1;  // columns of a whole dot
  int top = 0, bottom = 0;  // the rows of the horizontal line (the same when single)
  int left = 0, right = 0;  // the columns of the vertical line
};

void setDot(CharacterDots& dots, int c, int r) {
  if (c >= 0 && c < static_cast<int>(dots.columns.size()) && r >= 0 && r < dots.rows)
    dots.columns[static_cast<size_t>(c)] |= 1u << r;
}

// A horizontal line at `row`; `blocked`: an arm comes in on its side, so it
// does not cross between the vertical lines.
void lineAcross(CharacterDots& dots, const BoxLines& at, BoxArms arms, int row, bool blocked) {
  const int last = static_cast<int>(dots.columns.size()) - 1;
  const int from = arms.left ? 0 : blocked ? at.right : at.left;
  const int to = arms.right ? last : blocked ? at.left : at.right;
  for (int c = from / at.step * at.step; c <= to; c += at.step) {
    if (!blocked || c <= at.left || c >= at.right) setDot(dots, c, row);
  }
}

void lineDown(CharacterDots& dots, const BoxLines& at, BoxArms arms, int column, bool blocked) {
  const int from = arms.up ? 0 : blocked ? at.bottom : at.top;
  const int to = arms.down ? dots.rows - 1 : blocked ? at.top : at.bottom;
  for (int r = from; r <= to; ++r) {
    if (!blocked || r <= at.top || r >= at.bottom) setDot(dots, column, r);
  }
}

// Line-drawing characters from their strokes: each arm runs from the
// middle of the cell to its edge, a double one as two lines. A line of one
// direction crosses the middle only where no arm of the other comes in on
// its side, so that double lines meet at their corners and tees without
// ticks inside them.
void drawBox(CharacterDots& dots, BoxArms arms, Units baseline) {
  const int columns = static_cast<int>(dots.columns.size());
  BoxLines at;
  at.step = dots.fullColumn / dots.columnStep;  // 2 on grids with half dots
  const int middleColumn = columns / 2 / at.step * at.step;
  const int middleRow = std::clamp(static_cast<int>(baseline / dots.rowPitch) / 2 + 1, 1, dots.rows - 2);
  const int rowGap = std::max(1, dots.rows / 12);
  const int columnGap = at.step * std::max(1, columns / at.step / 6);
  const uint8_t vertical = std::max(arms.up, arms.down), horizontal = std::max(arms.left, arms.right);
  at.top = horizontal == 2 ? middleRow - rowGap : middleRow;
  at.bottom = horizontal == 2 ? middleRow + rowGap : middleRow;
  at.left = vertical == 2 ? middleColumn - columnGap : middleColumn;
  at.right = vertical == 2 ? middleColumn + columnGap : middleColumn;
  if (horizontal) {
    lineAcross(dots, at, arms, at.top, arms.up != 0);
    if (at.bottom != at.top) lineAcross(dots, at, arms, at.bottom, arms.down != 0);
  }
  if (vertical) {
    lineDown(dots, at, arms, at.left, arms.left != 0);
    if (at.right != at.left) lineDown(dots, at, arms, at.right, arms.right != 0);
  }
}

// Blocks and shades: the whole cell, a half of it, or a pattern of dots.
bool drawBlock(CharacterDots& dots, uint8_t code) {
  const int columns = static_cast<int>(dots.columns.size());
  const int step = dots.fullColumn / dots.columnStep;
  for (int c = 0; c < columns; c += step) {
    const int whole = c / step;
    for (int r = 0; r < dots.rows; ++r) {
      bool on = false;
      switch (code) {
        case 0xB0: on = whole % 2 == 0 && r % 4 == (whole % 4 == 0 ? 0 : 2); break;  // light shade
        case 0xB1: on = (whole + r) % 2 == 0; break;                                  // medium shade
        case 0xB2: on = (whole + r) % 4 != 0; break;                                  // dark shade
        case 0xDB: on = true; break;                                                  // full block
        case 0xDC: on = r >= dots.rows / 2; break;                                    // lower half
        case 0xDD: on = c < columns / 2; break;                                       // left half
        case 0xDE: on = c >= columns / 2; break;                                      // right half
        case 0xDF: on = r < dots.rows / 2; break;                                     // upper half
        default: return false;
      }
      if (on) dots.columns[static_cast<size_t>(c)] |= 1u << r;
    }
  }
  return true;
}

struct FaceMeasures {
  double capital = 0;  // height of H, in em
  double mAdvance = 0;
};

FaceMeasures measure(cairo_font_face_t* face) {
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, 1, 1);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(font, "H", &extents);
  FaceMeasures measures{-extents.y_bearing, 0};
  cairo_scaled_font_text_extents(font, "M", &extents);
  measures.mAdvance = extents.x_advance;
  cairo_scaled_font_destroy(font);
  return measures;
}

}  // namespace

BoxArms boxArmsOf(uint8_t code) {
  if (code < kFirstBox || code >= kFirstBox + std::size(kBoxArms)) return {};
  return kBoxArms[code - kFirstBox];
}

TextDots::TextDots(const Sheet& sheet) : sheet_(sheet), traits_(familyTraits(sheet.family)) {}

const CharacterDots& TextDots::dotsOf(const Glyph& glyph) {
  const uint64_t key = keyOf(glyph);
  auto found = made_.find(key);
  if (found == made_.end()) found = made_.emplace(key, make(glyph)).first;
  return found->second;
}

CharacterDots TextDots::make(const Glyph& glyph) const {
  const TextGrid& grid = glyph.style & kLetterQuality ? traits_.letterQualityText : traits_.draftText;
  const int scale = std::max<int>(glyph.widthScale, 1);
  const Units width = glyph.width / scale, fontWidth = glyph.fontWidth / scale;
  CharacterDots dots = emptyCell(grid, width);
  if (const BoxArms arms = boxArmsOf(glyph.code); arms.any()) {
    drawBox(dots, arms, sheet_.baseline);
    return dots;
  }
  if (drawBlock(dots, glyph.code)) return dots;

  // The face drawn into a surface whose pixels are the grid's dot cells.
  const int columns = static_cast<int>(dots.columns.size());
  cairo_surface_t* cells = cairo_image_surface_create(CAIRO_FORMAT_A8, columns, dots.rows);
  if (cairo_surface_status(cells) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(cells);
    return dots;
  }
  cairo_t* cr = cairo_create(cells);
  cairo_scale(cr, 1.0 / dots.columnStep, 1.0 / dots.rowPitch);
  cairo_font_face_t* face =
      cairo_toy_font_face_create(familyOf(glyph),
                                 glyph.style & kItalic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                 CAIRO_FONT_WEIGHT_NORMAL);
  const FaceMeasures measures = measure(face);
  // Capitals as tall as the family's matrix makes them; fixed pitch fills
  // its cell, proportional faces keep their shape at the pica cell.
  const double yEm = grid.capitalRows * grid.rowPitch / std::max(measures.capital, 0.1);
  const double xEm = glyph.style & kProportional || measures.mAdvance <= 0 ? yEm * fontWidth / kPica
                                                                           : fontWidth / measures.mAdvance;
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, xEm, yEm);
  cairo_set_font_face(cr, face);
  cairo_set_font_matrix(cr, &matrix);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  const std::string utf8 = cp437::encodeUtf8(cp437::toUnicode(glyph.code));
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  cairo_move_to(cr, (width - extents.x_advance) / 2.0, static_cast<double>(sheet_.baseline));
  cairo_show_text(cr, utf8.c_str());
  cairo_destroy(cr);
  cairo_font_face_destroy(face);
  cairo_surface_flush(cells);
  const uint8_t* pixels = cairo_image_surface_get_data(cells);
  const int stride = cairo_image_surface_get_stride(cells);
  for (int r = 0; r < dots.rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (pixels[r * stride + c] >= kCoverageThreshold) dots.columns[static_cast<size_t>(c)] |= 1u << r;
    }
  }
  cairo_surface_destroy(cells);
  if (grid.halfDots) keepWholeColumnsApart(dots);
  return dots;
}

}  // namespace tvx::preview
