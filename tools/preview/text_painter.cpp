/*
 * Turns a span of page glyphs into cairo drawing: underlines as filled rectangles, built-in
 * characters as scaled outlines from installed fonts. Drawing takes two passes: the first picks a
 * face for each glyph, measures it and sorts the glyph into a run of equal face and size, and the
 * second sets the font once per run and shows it. Faces and their measurements are cached in the
 * painter on first use, so later draws reuse them. Measurements are in em and become model units
 * only when multiplied by an em size.
 */
#include "tools/preview/text_painter.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cmath>
#include <string>

#include "platform/cp437.h"

namespace tvx::preview {
namespace {

constexpr const char* kMonoSansFamily = "DejaVu Sans Mono";
constexpr const char* kPropSansFamily = "DejaVu Sans";
constexpr const char* kPropSerifFamily = "DejaVu Serif";
// Courier-like faces for letter-quality Roman, first one installed wins:
// FreeMono (fonts-freefont-ttf, which scripts/install-deps.sh installs) and
// Nimbus Mono PS are Courier's own design; Courier New is its metrics.
constexpr const char* kMonoSerifCandidates[] = {"FreeMono", "Nimbus Mono PS", "Courier New",
                                                "Liberation Mono"};

// The character body is one em; the underline runs in the bottom pin row.
// Double height keeps the baseline and underline and grows upward.
constexpr double kEmPerBody = 1.0;
// Top edge of the underline, as a fraction of the body height down from the glyph's y.
constexpr double kUnderlineRow = 8.5 / 9.0;
// 216 units, the cell width at which proportional text is as wide as its em; a fontWidth of 108
// halves it.
constexpr double kPicaCell = kUnitsPerInch / 10.0;
constexpr double kLetterQualityCapital = kUnitsPerInch * 17 / 180.0;

// A font at size 1 with an identity matrix, so its extents read directly in em. Hinting is off
// because rounding to whole pixels would ruin advances that are fractions of one. The caller
// destroys the result.
cairo_scaled_font_t* referenceFont(cairo_font_face_t* face) {
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, 1.0, 1.0);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  return font;
}

// Whether fontconfig has a face of `family` itself, not a stand-in that it
// would substitute for a name it lacks.
bool installed(const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pattern) return false;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // FcFontMatch returns the nearest font rather than failing on an unknown name, so only comparing
  // the matched family with the requested one, ignoring case, tells whether it is there.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  FcChar8* matched = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch) {
    found = strcasecmp(reinterpret_cast<const char*>(matched), family) == 0;
  }
  // `matched` points into `match`, so the comparison has to come before this.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

const char* letterQualityRomanFamily() {
  // The static local runs the fontconfig search once, on the first call; a font installed later is
  // not noticed until the program restarts.
  static const char* const family = [] {
    for (const char* candidate : kMonoSerifCandidates) {
      if (installed(candidate)) return candidate;
    }
    return kMonoSansFamily;  // no Courier-like face: draft's face
  }();
  return family;
}

const char* draftFamily() { return kMonoSansFamily; }

TextPainter::TextPainter(const Sheet& sheet) : document_(sheet) {}

TextPainter::~TextPainter() {
  for (auto& [key, data] : faces_) cairo_font_face_destroy(data.face);
}

TextPainter::Face TextPainter::faceOf(const Glyph& glyph) {
  // Sans serif matters only in letter quality; draft text takes the sans face either way.
  const bool roman = (glyph.style & kLetterQuality) && !(glyph.style & kSansSerif);
  if (glyph.style & kProportional) return roman ? kPropSerif : kPropSans;
  return roman ? kMonoSerif : kMonoSans;
}

const char* TextPainter::familyName(Face face) {
  return face == kMonoSans    ? kMonoSansFamily
         : face == kMonoSerif ? letterQualityRomanFamily()
         : face == kPropSans  ? kPropSansFamily
                              : kPropSerifFamily;
}

TextPainter::FaceData& TextPainter::faceFor(Face face, bool bold, bool italic) {
  // Indexing inserts an empty entry for a new key, and its null face marks it as not yet created.
  // References into a std::map survive later insertions, so callers may hold the result. The map
  // owns the face until the destructor releases it.
  FaceData& data = faces_[{face, bold, italic}];
  if (!data.face) {
    data.face = cairo_toy_font_face_create(familyName(face),
                                           italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  return data;
}

const TextPainter::Metrics& TextPainter::metrics(FaceData& face, uint8_t code) {
  // The first request measures the whole code page for this face. Codes below 32 and 127 are
  // skipped and keep `present` false, so draw() leaves them out.
  if (!face.measured) {
    cairo_scaled_font_t* font = referenceFont(face.face);
    for (int c = 32; c < 256; ++c) {
      if (c == 127) continue;
      const std::string utf8 = cp437::encodeUtf8(cp437::toUnicode(static_cast<uint8_t>(c)));
      cairo_glyph_t* glyphs = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.c_str(), -1, &glyphs, &count, nullptr, nullptr,
                                           nullptr) == CAIRO_STATUS_SUCCESS &&
          count == 1) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, glyphs, 1, &extents);
        // Glyph index 0 is the font's missing-glyph box, so such a code counts as absent.
        face.metrics[c] = {glyphs[0].index, extents.x_advance, glyphs[0].index != 0};
      }
      cairo_glyph_free(glyphs);
    }
    cairo_text_extents_t capital;
    cairo_scaled_font_text_extents(font, "H", &capital);
    // Cairo's y axis points down, so the bearing of a capital above the baseline is negative.
    face.capital = -capital.y_bearing;
    cairo_scaled_font_destroy(font);
    face.measured = true;
  }
  return face.metrics[code];
}

double TextPainter::emOf(FaceData& data, Face face) {
  // Letter-quality Roman (a Courier design, small on its em) is drawn with
  // the capitals of an LQ face, about 0.094 inch; the others fill the body.
  if (face != kMonoSerif && face != kPropSerif) return document_.bodyHeight * kEmPerBody;
  // Called only to make sure `capital` has been measured; the result is not needed. With capitals
  // 0.6 em high, the em becomes 204 / 0.6 = 340 units.
  metrics(data, 'H');
  return data.capital > 0 ? kLetterQualityCapital / data.capital : document_.bodyHeight * kEmPerBody;
}

const char* familyOf(const Glyph& glyph) { return TextPainter::familyName(TextPainter::faceOf(glyph)); }

void TextPainter::draw(cairo_t* cr, std::span<const Glyph> glyphs, bool withCharacters) {
  // One run per face and size, so that cairo lays out each run in one call.
  using RunKey = std::tuple<int, bool, bool, Units, int, bool>;
  std::map<RunKey, std::vector<cairo_glyph_t>> runs;
  const double body = document_.bodyHeight;
  cairo_new_path(cr);
  for (const Glyph& glyph : glyphs) {
    // Comes before the skip below, so spaces, downloaded characters and codes the font lacks are
    // underlined too. The rectangles gather in one path, filled after the loop.
    if (glyph.style & kUnderline) {
      cairo_rectangle(cr, glyph.x, glyph.y + body * kUnderlineRow, glyph.advance, document_.dotDiameter);
    }
    if (!withCharacters || glyph.userShape >= 0 || glyph.code == ' ') continue;
    const Face face = faceOf(glyph);
    const bool bold = glyph.style & (kEmphasized | kDoubleStrike);
    const bool italic = glyph.style & kItalic;
    FaceData& data = faceFor(face, bold, italic);
    const Metrics& m = metrics(data, glyph.code);
    if (!m.present) continue;
    const bool proportional = face == kPropSans || face == kPropSerif;
    // Horizontal size of the em: fixed pitch fills the cell exactly.
    const double monoAdvance = metrics(data, 'M').advance;
    // With a fontWidth of 216 and an advance of 0.6 em, the em is 360 units wide and each
    // character advances exactly 216. A face without a usable 'M' advance is scaled like
    // proportional text, which also avoids dividing by zero.
    const double xEm = proportional || monoAdvance <= 0 ? emOf(data, face) * glyph.fontWidth / kPicaCell
                                                        : glyph.fontWidth / monoAdvance;
    const double advance = m.advance * xEm;
    RunKey key{face, bold, italic, glyph.fontWidth, glyph.heightScale, proportional};
    // Centres the character in its cell; one wider than the cell overhangs equally on both sides.
    runs[key].push_back({m.index, glyph.x + (glyph.width - advance) / 2.0,
                         static_cast<double>(glyph.y + document_.baseline)});
  }
  cairo_fill(cr);

  for (auto& [key, run] : runs) {
    const auto [face, bold, italic, fontWidth, heightScale, proportional] = key;
    FaceData& data = faceFor(static_cast<Face>(face), bold, italic);
    const double monoAdvance = metrics(data, 'M').advance;
    const double faceEm = emOf(data, static_cast<Face>(face));
    // Must stay the same formula as in the first pass, since the centred positions in the run were
    // computed from that width.
    const double xEm = proportional || monoAdvance <= 0 ? faceEm * fontWidth / kPicaCell
                                                        : fontWidth / monoAdvance;
    // Height is independent of pitch, so condensed text gets narrower but not lower.
    const double yEm = faceEm * heightScale;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, xEm, yEm);
    cairo_set_font_face(cr, data.face);
    cairo_set_font_matrix(cr, &matrix);
    cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
  }
}

}  // namespace tvx::preview
