/*
 * Writes a cairo A8 surface as a greyscale PNG, row by row through libpng. The libpng callbacks
 * share one Sink on the stack of writeGreyPng: a failed write leaves its errno there, and the
 * error handler stores the message and jumps back to the setjmp, where the structs are freed and
 * the text returned.
 */
#include "tools/preview/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tvx::preview {
namespace {

// Where the bytes go, and the first failure: told by the caller instead of
// printed by libpng.
struct Sink {
  FILE* file;
  // Stays 0 when libpng itself failed; the message is returned then.
  int error = 0;
  std::string message;
};

void writeBytes(png_structp png, png_bytep data, size_t length) {
  Sink& sink = *static_cast<Sink*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, sink.file) != length) {
    sink.error = errno;
    png_error(png, "write error");
  }
}

void flushBytes(png_structp png) {
  Sink& sink = *static_cast<Sink*>(png_get_io_ptr(png));
  if (std::fflush(sink.file) != 0) {
    sink.error = errno;
    png_error(png, "write error");
  }
}

// Must not return, since libpng counts on its error handler leaving by a jump.
void onError(png_structp png, png_const_charp message) {
  static_cast<Sink*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

// Without this handler libpng would print its warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::string writeGreyPng(cairo_surface_t* image, FILE* file) {
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  if (!data || cairo_image_surface_get_format(image) != CAIRO_FORMAT_A8) return "not a greyscale image";

  Sink sink{file, 0, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  // Made before setjmp, so a jump back skips no constructor or destructor.
  std::vector<png_byte> row(static_cast<size_t>(width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return sink.error ? std::strerror(sink.error) : sink.message;
  }
  png_set_write_fn(png, &sink, writeBytes, flushBytes);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Rows are stride bytes apart, not width: cairo pads them, so a width of 5 may take 8.
    const unsigned char* darkness = data + static_cast<size_t>(y) * stride;
    // PNG grey counts light, not darkness: 0 becomes 255 (white), 200 becomes 55.
    for (int x = 0; x < width; ++x) row[x] = static_cast<png_byte>(255 - darkness[x]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Brings out errors on bytes still buffered, such as a full disk, before success is reported.
  if (std::fflush(file) != 0 || std::ferror(file)) return std::strerror(errno);
  return "";
}

}  // namespace tvx::preview
