#include "tools/preview/dot_fonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tvx::preview {

namespace {

const cairo_user_data_key_t kVariantKey{};

// One em of the fonts is an inch: glyphs are drawn in model units.
constexpr double kEm = kUnitsPerInch;

uint64_t variantKey(const Glyph& glyph) {
  const uint64_t style =
      glyph.style & (kItalic | kLetterQuality | kProportional | kSansSerif | kEmphasized | kDoubleStrike);
  return style | uint64_t{glyph.widthScale} << 8 | uint64_t{glyph.heightScale} << 12 |
         static_cast<uint64_t>(static_cast<uint32_t>(glyph.fontWidth)) << 16;
}

}  // namespace

cairo_status_t renderDotGlyph(cairo_scaled_font_t* font, unsigned long code, cairo_t* cr,
                              cairo_text_extents_t* extents) {
  auto* variant = static_cast<DotFonts::Variant*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kVariantKey));
  if (!variant || code > 255) return CAIRO_STATUS_SUCCESS;
  Glyph glyph = variant->model;
  glyph.code = static_cast<uint8_t>(code);
  glyph.width = variant->widths[code];
  glyph.x = glyph.y = 0;
  // The head's move as the advance: a run of characters is then one string
  // in the document, not a position for each.
  extents->x_advance = variant->advances[code] / kEm;
  // Each dot a line of no length with round ends: a round dot of the
  // line's width in two numbers, where a circle takes a dozen. Dots of a
  // column closer than their width, which overlap on the paper, are one
  // line from the first to the last.
  const double diameter = variant->fonts->sheet_.dotDiameter, radius = diameter / 2;
  cairo_scale(cr, 1 / kEm, 1 / kEm);
  cairo_set_line_width(cr, diameter);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  std::map<Units, std::vector<Units>> columns;
  variant->fonts->dots_.forEachDot(glyph, [&](const Dot& dot) { columns[dot.x].push_back(dot.y); });
  for (auto& [x, ys] : columns) {
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t first = 0, last = 0; first < ys.size(); first = ++last) {
      while (last + 1 < ys.size() && ys[last + 1] - ys[last] < diameter) ++last;
      cairo_move_to(cr, x + radius, ys[first] + radius);
      if (last == first) {
        cairo_close_path(cr);
      } else {
        cairo_line_to(cr, x + radius, ys[last] + radius);
      }
    }
  }
  cairo_stroke(cr);
  return CAIRO_STATUS_SUCCESS;
}

DotFonts::DotFonts(const Sheet& sheet) : sheet_(sheet), dots_(sheet) {}

DotFonts::~DotFonts() {
  for (auto& [key, variant] : variants_) cairo_font_face_destroy(variant->face);
}

DotFonts::Variant& DotFonts::variantFor(const Glyph& glyph) {
  std::unique_ptr<Variant>& slot = variants_[variantKey(glyph)];
  if (!slot) {
    slot = std::make_unique<Variant>();
    slot->fonts = this;
    slot->model = glyph;
    slot->face = cairo_user_font_face_create();
    cairo_user_font_face_set_render_glyph_func(slot->face, renderDotGlyph);
    cairo_font_face_set_user_data(slot->face, &kVariantKey, slot.get(), nullptr);
  }
  return *slot;
}

void DotFonts::draw(cairo_t* cr, std::span<const Glyph> glyphs) {
  // One run per font, so that cairo lays out each in one call.
  std::map<Variant*, std::vector<cairo_glyph_t>> runs;
  for (const Glyph& glyph : glyphs) {
    if (glyph.userShape >= 0 || glyph.code == ' ') continue;
    Variant& variant = variantFor(glyph);
    variant.widths[glyph.code] = glyph.width;
    variant.advances[glyph.code] = glyph.advance;
    runs[&variant].push_back({glyph.code, static_cast<double>(glyph.x), static_cast<double>(glyph.y)});
  }
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, kEm, kEm);
  for (auto& [variant, run] : runs) {
    cairo_set_font_face(cr, variant->face);
    cairo_set_font_matrix(cr, &matrix);
    cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
  }
}

}  // namespace tvx::preview
