#pragma once
// Draws the printer's built-in characters with a real font, each glyph
// scaled into its exact cell: fixed-pitch text is stretched so that its
// advance is the pitch, proportional text is centred in its cell.
#include <cairo.h>

#include <array>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "tools/preview/page_model.h"
#include "tools/preview/text_look.h"

namespace tvx::preview {

// The faces of fixed-pitch text: draft, and letter-quality Roman (a
// Courier-like face where one is installed).
const char* draftFamily();
const char* letterQualityRomanFamily();
// The face a built-in character is drawn in: draft, letter-quality Roman
// or sans serif, fixed pitch or proportional.
const char* familyOf(const Glyph& glyph);

class TextPainter {
 public:
  explicit TextPainter(const Sheet& sheet);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws the built-in glyphs (unless not `withCharacters`) and all
  // underlines in the current source, with user space in model units.
  // Downloaded characters are dots and are drawn by the caller; their
  // underlines are drawn here.
  void draw(cairo_t* cr, std::span<const Glyph> glyphs, bool withCharacters = true);

  enum Face { kMonoSans, kMonoSerif, kPropSans, kPropSerif, kFaceCount };
  static Face faceOf(const Glyph& glyph);
  static const char* familyName(Face face);

 private:
  struct Metrics {
    unsigned long index = 0;
    double advance = 0;  // in em
    bool present = false;
  };
  struct FaceData {
    cairo_font_face_t* face = nullptr;
    std::array<Metrics, 256> metrics{};
    bool measured = false;
    double capital = 0;  // height of the capitals, in em
  };

  FaceData& faceFor(Face face, bool bold, bool italic);
  const Metrics& metrics(FaceData& face, uint8_t code);
  double emOf(FaceData& data, Face face);  // model units an em is drawn at

  Sheet document_;
  std::map<std::tuple<int, bool, bool>, FaceData> faces_;
};

}  // namespace tvx::preview
