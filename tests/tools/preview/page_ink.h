#pragma once
// Reading a preview back as a printed page: each PDF page rasterised by
// pdftoppm, and the ink measured in millimetres from the page's top-left
// corner.
#include <string>
#include <vector>

namespace tvx::preview::testing {

struct MmBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool empty = true;
};

class InkedPage {
 public:
  // Pages of `pdf`, at 10 pixels to the millimetre; empty when pdftoppm fails.
  static std::vector<InkedPage> read(const std::string& pdf, const std::string& workDirectory);

  // The ink inside the area given, in millimetres.
  MmBox ink(double left, double top, double right, double bottom) const;
  // The ink's bands down the area: runs of inked rows separated by at
  // least `gap` millimetres of blank paper.
  std::vector<MmBox> bands(const MmBox& area, double gap) const;
  // The baseline of the text whose top row is at `top` in the area: the
  // lowest row of its first line that holds much of the line's ink.
  double firstBaseline(const MmBox& area) const;
  double width() const { return width_ / kPixelsPerMm; }
  double height() const { return height_ / kPixelsPerMm; }

  static constexpr double kPixelsPerMm = 10;

 private:
  int rowInk(int y, int x0, int x1) const;
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned char> dark_;  // one byte a pixel, true where inked
};

}  // namespace tvx::preview::testing
