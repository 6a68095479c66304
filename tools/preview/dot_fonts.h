#pragma once
// The text in dots for vector documents: each face, pitch and mode a cairo
// user font whose glyphs are the characters' round dots, so that a PDF
// holds each character's dots once (a Type 3 font) and every use of it as
// one glyph of a text run.
#include <cairo.h>

#include <map>
#include <memory>
#include <span>

#include "tools/preview/text_dots.h"

namespace tvx::preview {

class DotFonts {
 public:
  explicit DotFonts(const Sheet& sheet);
  ~DotFonts();
  DotFonts(const DotFonts&) = delete;
  DotFonts& operator=(const DotFonts&) = delete;

  // Draws the built-in characters of `glyphs` in the current source, with
  // user space in model units.
  void draw(cairo_t* cr, std::span<const Glyph> glyphs);

  // What one of the fonts draws, shared with its glyph callback.
  struct Variant {
    DotFonts* fonts = nullptr;
    Glyph model;               // style, pitch and scales; code and width per glyph
    Units widths[256] = {};    // each code's own width, as printed
    Units advances[256] = {};  // and how far the head moved after it
    cairo_font_face_t* face = nullptr;
  };

 private:
  Variant& variantFor(const Glyph& glyph);

  Sheet sheet_;
  TextDots dots_;
  std::map<uint64_t, std::unique_ptr<Variant>> variants_;

  friend cairo_status_t renderDotGlyph(cairo_scaled_font_t*, unsigned long, cairo_t*, cairo_text_extents_t*);
};

}  // namespace tvx::preview
