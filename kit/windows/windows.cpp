// The window table, the saved images beneath the windows, and the drawing of
// frames and shadows: making a window saves the cells beneath it (shadow
// included) so that removing it puts the screen back exactly.
#include <string>

#include "kit/windows/screen_pieces.h"
#include "kit/windows/window_kit.h"
#include "kit/windows/window_tables.h"

namespace tvx {

namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kColumns = TextScreen::kColumns;
// Row or column 100 asks for the window to be centred on the screen.
constexpr int kStatusOutOfRange = 1;
constexpr int kStatusShadowDoesNotFit = 2;

// The asterisk ends the number in the search, so style 1 does not match the front of an entry such
// as 10. MAKEWIND indexes the frame and shadow tables on the strength of this check alone.
bool frameStyleValid(int frameStyle) {
  if (frameStyle < 0) return false;
  const std::string key = std::to_string(frameStyle) + "*";
  return window_tables::kValidFrameStyles.find(key) != std::string_view::npos;
}

// Two bytes for each cell and one spare: 10 by 3 cells take 61. A released image is one byte long,
// so it matches no rectangle that has cells, which is how putBack tells them apart.
size_t imageSize(int width, int height) { return static_cast<size_t>(width) * height * 2 + 1; }

}  // namespace

WindowKit::WindowKit(Machine& machine) : machine_(machine) {
  for (auto& image : images_) image.assign(1, 0);
}

// A repeated call changes only the three settings. The table and images are cleared the first time
// only, so windows already open survive it.
void WindowKit::INITWIND(int directVideo, int signalMode, int shadowColour, [[maybe_unused]] int option1,
                         [[maybe_unused]] int option2) {
  directVideo_ = directVideo;
  signalMode_ = signalMode;
  shadowColour_ = shadowColour & 0x7F;
  if (initialised_) return;
  initialised_ = true;
  for (int window = 0; window < kWindowCount; ++window) releaseImage(window);
  current_.number = -1;
  messageLine_ = MessageLine{};
}

// The status starts as a failure and is cleared only at the end, so each early return reports it.
// Centring may already have changed the row when the call fails, so both callers pass copies.
bool WindowKit::placeRectangle(int& row, int& column, int width, int height, bool framed) {
  status_ = kStatusOutOfRange;
  if (row < 1 || column < 1 || width < 0 || height < 0) return false;
  if (framed && (height < 3 || width < 3)) return false;
  // On 25 rows, a window 8 high goes to (25 - 8) / 2 + 1 = 9 and fills rows 9 to 16; one taller
  // than 23 starts at row 1.
  if (row == kCentred) row = height > kRows - 2 ? 1 : (kRows - height) / 2 + 1;
  if (column == kCentred) column = width + 1 < kColumns ? (kColumns - width) / 2 + 1 : 1;
  if (row + height > kRows + 1 || column + width - 1 > kColumns) return false;
  status_ = 0;
  return true;
}

// The checks come before the first change, so a refused window leaves screen, table and current
// window as they were. Remove a number that is still open first: its image is replaced by the
// screen as it now stands, old window included.
void WindowKit::MAKEWIND(int window, std::string_view title, int& row, int& column, int width, int height,
                         int colour, int frameStyle) {
  if (!validWindow(window) || !frameStyleValid(frameStyle)) {
    status_ = kStatusOutOfRange;
    return;
  }
  const int line = frameStyle % 10;
  const int shadow = (frameStyle % 100) / 10;
  const bool titleBar = frameStyle >= 100;
  // The field input and the message box register a frameless window of any
  // size; everything else gets a frame and needs room for it.
  const bool bare = innerMode_ && frameStyle == 0;

  int top = row;
  int left = column;
  if (!placeRectangle(top, left, width, height, !bare)) return;

  int savedTop = top;
  int savedLeft = left;
  int savedWidth = width;
  int savedHeight = height;
  if (shadow != 0) {
    const auto& placement = window_tables::kShadowPlacements[shadow];
    savedWidth += window_tables::kShadowWidth;
    savedHeight += 1;
    if (!placement.right) savedLeft -= window_tables::kShadowWidth;
    if (!placement.below) savedTop -= 1;
    if (savedLeft < 1 || savedTop < 1 || savedTop + savedHeight > kRows + 1 ||
        savedLeft + savedWidth - 1 > kColumns) {
      status_ = kStatusShadowDoesNotFit;
      return;
    }
  }

  // This must run before drawFrame, or the image would hold the new frame instead of what was
  // beneath. Window 0 gets no image and so cannot be put back.
  if (window != 0) saveImage(window, savedTop, savedLeft, savedWidth, savedHeight);
  if (!bare) drawFrame(top, left, width, height, colour, line, shadow);

  WindowRecord& record = table_[window];
  record.top = static_cast<uint8_t>(savedTop);
  record.left = static_cast<uint8_t>(savedLeft);
  record.width = static_cast<uint8_t>(savedWidth);
  record.height = static_cast<uint8_t>(savedHeight);
  record.colour = static_cast<uint8_t>(colour);
  record.origin = static_cast<uint8_t>(colour);  // low byte the colour, high byte 0
  record.frameStyle = static_cast<uint8_t>(frameStyle);
  record.shadow = static_cast<uint8_t>(shadow);

  // The table holds the outer rectangle with its shadow, current_ the part that is written in. A
  // title bar takes two rows off the top: its text then lies at interior row -1 and the divider at
  // row 0.
  current_ = CurrentWindow{window,    titleBar ? top + 2 : top,       left,
                           width,     titleBar ? height - 2 : height, colour & 0xFF,
                           frameStyle};
  if (titleBar) LINEWIND(0, line);
  drawTitle(title, height);

  if (innerMode_) {
    row = top;
    column = left;
  }
}

// Saves and records a rectangle without drawing it or making it current. The origin kBareRectangle
// tells USEWIND that there is no frame or colour to take over.
void WindowKit::SAVEWIND(int window, int row, int column, int width, int height) {
  if (!validWindow(window)) {
    status_ = kStatusOutOfRange;
    return;
  }
  if (!placeRectangle(row, column, width, height, false)) return;
  if (window != 0) saveImage(window, row, column, width, height);
  WindowRecord& record = table_[window];
  record.top = static_cast<uint8_t>(row);
  record.left = static_cast<uint8_t>(column);
  record.width = static_cast<uint8_t>(width);
  record.height = static_cast<uint8_t>(height);
  record.origin = kBareRectangle;
}

// With flag 0 the cells are put back but image and record stay, so the window can be restored
// again. Overlapping windows must go newest first, since a later image includes what the earlier
// windows had drawn.
void WindowKit::REMWIND(int window, int flag) {
  if (!validWindow(window)) return;
  putBack(window);
  if (flag == 0) return;
  releaseImage(window);
  if (current_.number == window) current_.number = -1;
}

void WindowKit::USEWIND(int window) {
  if (!validWindow(window)) return;
  current_.number = window;
  const WindowRecord& record = table_[window];
  // On this return the number has changed, but place, size and colour stay those of the previous
  // window.
  if (record.top == 0 || record.origin == kBareRectangle) return;
  int top = record.top;
  int left = record.left;
  int width = record.width;
  int height = record.height;
  // Undoes the enlargement made by MAKEWIND, as the title-bar step does below: a 16-row title-bar
  // window at row 5, shadow below, is recorded as 17 rows from row 5 and becomes 14 rows from row
  // 7.
  if (record.shadow != 0 && record.shadow < window_tables::kShadowPlacements.size()) {
    const auto& placement = window_tables::kShadowPlacements[record.shadow];
    width -= window_tables::kShadowWidth;
    height -= 1;
    if (!placement.right) left += window_tables::kShadowWidth;
    if (!placement.below) top += 1;
  }
  if (record.frameStyle >= 100) {
    top += 2;
    height -= 2;
  }
  current_.top = top;
  current_.left = left;
  current_.width = width;
  current_.height = height;
  current_.colour = record.colour;
  current_.frameStyle = record.frameStyle;
}

// Placed rows start at 1, so a top of 0 marks an unused record. Window 0 and numbers outside the
// table also count as free, so true does not prove that a number can be used.
bool WindowKit::FREEWIND(int window) const {
  return window < 1 || window > kWindowCount - 1 || table_[window].top == 0;
}

void WindowKit::writeCells(int row, int column, const std::vector<Cell>& cells) {
  TextScreen& text = screen();
  for (size_t i = 0; i < cells.size(); ++i) text.setCell(row, column + static_cast<int>(i), cells[i]);
}

void WindowKit::saveImage(int window, int row, int column, int width, int height) {
  std::vector<uint8_t>& image = images_[window];
  image.assign(imageSize(width, height), 0);
  size_t at = 0;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const Cell cell = screen().cell(row + r, column + c);
      image[at++] = cell.character;
      image[at++] = cell.attribute;
    }
}

void WindowKit::putBack(int window) {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
  if (window == kMessageLineWindow) {
    top = messageLine_.row;
    left = messageLine_.column;
    width = messageLine_.width;
    height = 1;
  } else {
    const WindowRecord& record = table_[window];
    if (record.top == 0) return;
    top = record.top;
    left = record.left;
    width = record.width;
    height = record.height;
  }
  // A number that holds no image of this rectangle (window 0, a released
  // image) has nothing to give back.
  const std::vector<uint8_t>& image = images_[window];
  if (image.size() != imageSize(width, height)) return;
  size_t at = 0;
  for (int r = 0; r < height; ++r) {
    std::vector<Cell> cells(width);
    for (Cell& cell : cells) {
      cell.character = image[at++];
      cell.attribute = image[at++];
    }
    writeCells(top + r, left, cells);
  }
}

void WindowKit::releaseImage(int window) {
  images_[window].assign(1, 0);
  table_[window] = WindowRecord{};
}

void WindowKit::drawFrame(int top, int left, int width, int height, int colour, int line, int shadow) {
  if (width < 2 || height < 2) return;  // framed windows are at least 3 x 3
  const auto& frame = window_tables::kFrameCharacters[line];
  const uint8_t attribute = static_cast<uint8_t>(colour);
  auto composed = [&](uint8_t first, uint8_t middle, uint8_t last) {
    std::vector<Cell> cells(width, Cell{middle, attribute});
    cells.front().character = first;
    cells.back().character = last;
    return cells;
  };
  writeCells(top, left, composed(frame.topLeft, frame.horizontal, frame.topRight));
  const std::vector<Cell> middle = composed(frame.vertical, ' ', frame.vertical);
  // These rows carry blanks between the side lines, so drawing a frame also wipes the inside.
  for (int r = 1; r < height - 1; ++r) writeCells(top + r, left, middle);
  writeCells(top + height - 1, left, composed(frame.bottomLeft, frame.horizontal, frame.bottomRight));

  if (shadow == 0) return;
  // The shadow darkens what lies beside the window; the characters stay.
  const auto& placement = window_tables::kShadowPlacements[shadow];
  const uint8_t shade = static_cast<uint8_t>(shadowColour_);
  // A window 20 wide and 6 high at row 5, column 10, shadow right and below, gets a side strip on
  // rows 6 to 10 from column 30. Row 11 is then shaded for 20 cells, starting kShadowWidth right
  // of column 10, which covers the corner.
  const int stripColumn = placement.right ? left + width : left - window_tables::kShadowWidth;
  const int firstStripRow = placement.below ? top + 1 : top;
  for (int r = 0; r < height - 1; ++r)
    for (int c = 0; c < window_tables::kShadowWidth; ++c)
      screen().setAttribute(firstStripRow + r, stripColumn + c, shade);
  const int shadowRow = placement.below ? top + height : top - 1;
  const int shadowLeft = placement.right ? left + window_tables::kShadowWidth
                                         : left - window_tables::kShadowWidth;
  for (int c = 0; c < width; ++c) screen().setAttribute(shadowRow, shadowLeft + c, shade);
}

}  // namespace tvx
