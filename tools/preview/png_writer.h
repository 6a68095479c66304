#pragma once
// PNG files written for speed: pages are mostly white paper, so the fastest
// zlib run-length coding with no row filter, one byte a pixel, keeps files small while a 180-dpi page takes
// a few milliseconds instead of the 100 ms and more of cairo's own writer.
#include <cairo.h>

#include <cstdio>
#include <string>

namespace tvx::preview {

// Writes an A8 surface of darkness values (0 = white) as an 8-bit greyscale
// PNG to `file`, which the caller opened and closes. Returns an empty text
// on success, else what went wrong.
std::string writeGreyPng(cairo_surface_t* image, FILE* file);

}  // namespace tvx::preview
