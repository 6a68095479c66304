/*
 * Decodes the two mouse report forms and turns the results into button state and motion counts. A
 * parser yields a MouseReport or nothing; apply() then folds each report into the tracker, which
 * keeps the last position, the held buttons, a latch for new presses and the summed motion. The
 * take functions read that state and clear what must count once, so two readers of the same
 * tracker would take values from each other.
 */
#include "platform/posix/terminal/mouse_tracker.h"

#include <algorithm>
#include <charconv>

namespace tvx::terminal {
namespace {

// Reads a number that the separator must follow directly and removes both from the text; on
// failure the text stays as it was. A minus sign is accepted here, so the caller checks the range.
bool readNumber(std::string_view& text, int& value, char separator) {
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next == text.data() || next == end || *next != separator) return false;
  text.remove_prefix(static_cast<size_t>(next - text.data()) + 1);
  return true;
}

}  // namespace

std::optional<MouseReport> parseSgrMouse(std::string_view body) {
  if (body.empty()) return std::nullopt;
  char final = body.back();
  if (final != 'M' && final != 'm') return std::nullopt;
  body.remove_suffix(1);
  std::string_view rest = body;
  int code = 0, column = 0, row = 0;
  if (!readNumber(rest, code, ';') || !readNumber(rest, column, ';')) return std::nullopt;
  const char* end = rest.data() + rest.size();
  auto [next, error] = std::from_chars(rest.data(), end, row);
  // The row must run to the very end: "0;10;5x" has a character left over and is refused.
  if (error != std::errc() || next != end || rest.empty()) return std::nullopt;
  if (code < 0 || column < 1 || row < 1 || column > kLargestCoordinate || row > kLargestCoordinate)
    return std::nullopt;

  MouseReport report;
  report.column = column;
  report.row = row;
  // The two low bits are the button, 32 is motion and 64 the wheel; the bits between are ignored.
  // Code 35 is 32 + 3, motion with no button held.
  report.wheel = (code & 64) != 0;
  report.motion = (code & 32) != 0;
  report.press = final == 'M';
  static constexpr MouseReport::Button kButtons[] = {MouseReport::kLeft, MouseReport::kMiddle,
                                                     MouseReport::kRight, MouseReport::kNone};
  report.button = kButtons[code & 3];
  return report;
}

std::optional<MouseReport> parseX10Mouse(unsigned char buttons, unsigned char column, unsigned char row) {
  // Smaller bytes would give a negative code or a cell below 1. Bytes 32, 33, 33 are the left
  // button pressed in cell 1, 1.
  if (buttons < 32 || column < 33 || row < 33) return std::nullopt;
  const int code = buttons - 32;
  MouseReport report;
  report.column = column - 32;
  report.row = row - 32;
  report.wheel = (code & 64) != 0;
  report.motion = (code & 32) != 0;
  static constexpr MouseReport::Button kButtons[] = {MouseReport::kLeft, MouseReport::kMiddle,
                                                     MouseReport::kRight, MouseReport::kNone};
  report.button = kButtons[code & 3];
  // Button 3 is "released", without saying which.
  report.press = report.button != MouseReport::kNone || report.motion;
  return report;
}

// At least 1 each way, because std::clamp in apply() needs an upper bound not below its lower one.
void MouseTracker::setBounds(int rows, int columns) {
  rows_ = std::clamp(rows, 1, kLargestCoordinate);
  columns_ = std::clamp(columns, 1, kLargestCoordinate);
}

void MouseTracker::apply(const MouseReport& report) {
  activity_ = true;
  // A pointer dragged past the window's edge is at the edge.
  const int column = std::clamp(report.column, 1, columns_);
  const int row = std::clamp(report.row, 1, rows_);
  // The first report has nothing to step from and only sets the position. Going from column 10 to
  // 13 adds 3 * 8 = 24 mickeys.
  if (havePosition_) {
    // The sums between two readings stay within the window's size: each
    // report adds the step from the one before.
    horizontal_ += (column - column_) * kMickeysPerColumn;
    vertical_ += (row - row_) * kMickeysPerRow;
  }
  havePosition_ = true;
  column_ = column;
  row_ = row;
  // Wheel codes decode to a button as well (64 gives kLeft), so they must leave before the button
  // state is touched. Their position has already counted.
  if (report.wheel || !report.buttonsKnown) return;
  if (report.motion) {
    // Motion reports carry the button held, which also mends a release
    // the terminal never reported (let go outside the window).
    held_.left = report.button == MouseReport::kLeft;
    held_.right = report.button == MouseReport::kRight;
    return;
  }
  bool* state = report.button == MouseReport::kLeft    ? &held_.left
                : report.button == MouseReport::kRight ? &held_.right
                                                       : nullptr;
  if (report.button == MouseReport::kNone && !report.press) {
    // The X10 form says only "released", not which button.
    held_ = {};
    return;
  }
  // The middle button has no state here.
  if (!state) return;
  *state = report.press;
  // The latch outlives the release, until takeButtons() clears it.
  if (report.press) {
    if (report.button == MouseReport::kLeft) pressedSinceLook_.left = true;
    else pressedSinceLook_.right = true;
  }
}

MouseButtons MouseTracker::takeButtons() {
  MouseButtons result{held_.left || pressedSinceLook_.left, held_.right || pressedSinceLook_.right};
  pressedSinceLook_ = {};
  return result;
}

void MouseTracker::takeMotion(int& horizontal, int& vertical) {
  horizontal = horizontal_;
  vertical = vertical_;
  horizontal_ = vertical_ = 0;
}

bool MouseTracker::takeActivity() {
  bool any = activity_;
  activity_ = false;
  return any;
}

void MouseTracker::releaseHeld() {
  held_ = {};
  pressedSinceLook_ = {};
}

// Unlike releaseHeld(), this also drops the position, so the next report starts afresh instead of
// adding a jump.
void MouseTracker::forgetButtons() {
  held_ = {};
  pressedSinceLook_ = {};
  havePosition_ = false;
}

}  // namespace tvx::terminal
