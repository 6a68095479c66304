/*
 * Turns a PDF into pages of ink that tests can measure in millimetres. InkedPage::read() has
 * pdftoppm draw the pages as grey images, readPgm() reduces each to one byte a pixel, 1 for ink
 * and 0 for paper, and the measuring methods scan those bytes. Positions are whole pixels inside
 * and millimetres outside, ten pixels to one. bands() finds the inked rows and has ink() measure
 * each run, and firstBaseline() builds on the first of those bands.
 */
#include "tests/tools/preview/page_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tvx::preview::testing {
namespace {

// Darker than this is ink; the faint outline would be lighter, and the
// tests draw without it anyway.
constexpr int kInkLevel = 128;

bool readPgm(const std::string& path, int& width, int& height, std::vector<unsigned char>& dark) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  // Exactly one whitespace byte separates the header from the pixels. Skipping more could swallow
  // pixels that happen to look like whitespace.
  in.get();
  if (!in || magic != "P5" || maxValue != 255 || width <= 0 || height <= 0) return false;
  std::vector<unsigned char> grey(static_cast<size_t>(width) * height);
  in.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()));
  if (!in) return false;
  dark.resize(grey.size());
  std::transform(grey.begin(), grey.end(), dark.begin(), [](unsigned char g) { return g < kInkLevel; });
  return true;
}

}  // namespace

std::vector<InkedPage> InkedPage::read(const std::string& pdf, const std::string& workDirectory) {
  namespace fs = std::filesystem;
  const fs::path stem = fs::path(workDirectory) / "raster";
  // 254 dots per inch is 254 / 25.4 = 10 pixels to the millimetre, so this number and kPixelsPerMm
  // must change together.
  const std::string command = "pdftoppm -gray -r 254 '" + pdf + "' '" + stem.string() + "' 2>/dev/null";
  std::vector<InkedPage> pages;
  if (std::system(command.c_str()) != 0) return pages;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(workDirectory)) {
    if (entry.path().filename().string().starts_with("raster-")) files.push_back(entry.path());
  }
  // raster-1.pgm ... or raster-01.pgm ...: the same digits each, so they sort.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    InkedPage page;
    if (!readPgm(file.string(), page.width_, page.height_, page.dark_)) return {};
    pages.push_back(std::move(page));
    // Removed once read, so a later call with the same directory does not pick up these pages as
    // its own.
    fs::remove(file);
  }
  return pages;
}

// Ink bytes are 0 or 1, so their sum is the count. x1 is not included, and the caller must keep
// the range inside the page.
int InkedPage::rowInk(int y, int x0, int x1) const {
  int count = 0;
  for (int x = x0; x < x1; ++x) count += dark_[static_cast<size_t>(y) * width_ + x];
  return count;
}

MmBox InkedPage::ink(double left, double top, double right, double bottom) const {
  const int x0 = std::clamp(static_cast<int>(std::floor(left * kPixelsPerMm)), 0, width_);
  const int x1 = std::clamp(static_cast<int>(std::ceil(right * kPixelsPerMm)), 0, width_);
  const int y0 = std::clamp(static_cast<int>(std::floor(top * kPixelsPerMm)), 0, height_);
  const int y1 = std::clamp(static_cast<int>(std::ceil(bottom * kPixelsPerMm)), 0, height_);
  // Starts inside out, with the left edge beyond the right, so an area without ink still has r < l
  // after the scan.
  int l = x1, t = y1, r = x0 - 1, b = y0 - 1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!dark_[static_cast<size_t>(y) * width_ + x]) continue;
      l = std::min(l, x);
      r = std::max(r, x);
      t = std::min(t, y);
      b = std::max(b, y);
    }
  }
  if (r < l) return {};
  // The right and bottom edges are the far sides of the last inked pixels: a single pixel in
  // column 50 runs from 5.0 to 5.1 mm.
  return {l / kPixelsPerMm, t / kPixelsPerMm, (r + 1) / kPixelsPerMm, (b + 1) / kPixelsPerMm, false};
}

std::vector<MmBox> InkedPage::bands(const MmBox& area, double gap) const {
  const int x0 = std::max(0, static_cast<int>(area.left * kPixelsPerMm));
  const int x1 = std::min(width_, static_cast<int>(area.right * kPixelsPerMm));
  const int y0 = std::max(0, static_cast<int>(area.top * kPixelsPerMm));
  const int y1 = std::min(height_, static_cast<int>(area.bottom * kPixelsPerMm));
  std::vector<MmBox> found;
  int start = -1, lastInked = -1;
  // A gap of 0.3 mm is 3 rows, and a band closes once more rows than that have passed since its
  // last ink, on the fourth blank one.
  const int gapRows = static_cast<int>(gap * kPixelsPerMm);
  // Runs one row past the area, where nothing is read, to close a band that reaches the bottom
  // edge.
  for (int y = y0; y <= y1; ++y) {
    const bool inked = y < y1 && rowInk(y, x0, x1) > 0;
    if (inked) {
      if (start < 0) start = y;
      lastInked = y;
    } else if (start >= 0 && (y == y1 || y - lastInked > gapRows)) {
      found.push_back(ink(area.left, start / kPixelsPerMm, area.right, (lastInked + 1) / kPixelsPerMm));
      start = -1;
    }
  }
  return found;
}

double InkedPage::firstBaseline(const MmBox& area) const {
  const std::vector<MmBox> lines = bands(area, 0.3);
  if (lines.empty()) return -1;
  const MmBox& line = lines.front();
  const int x0 = static_cast<int>(line.left * kPixelsPerMm), x1 = static_cast<int>(line.right * kPixelsPerMm);
  // Rounded, since a row number divided by 10 and multiplied again can land just under the whole
  // number.
  const int y0 = static_cast<int>(std::lround(line.top * kPixelsPerMm));
  const int y1 = static_cast<int>(std::lround(line.bottom * kPixelsPerMm));
  int most = 0;
  for (int y = y0; y < y1; ++y) most = std::max(most, rowInk(y, x0, x1));
  int baseline = y1;
  for (int y = y0; y < y1; ++y) {
    // The lowest row with at least 30% of the fullest row's ink wins: if that row has 200 inked
    // pixels, 60 are enough. The thin tails of a few letters below the line stay under this.
    if (rowInk(y, x0, x1) * 10 >= most * 3) baseline = y + 1;
  }
  return baseline / kPixelsPerMm;
}

}  // namespace tvx::preview::testing
