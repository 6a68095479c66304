// MSGWIND: a small box (window 22) that shows a message and waits for one
// of a set of keys. While it waits only the mouse buttons count.
#include "kit/windows/text_case.h"
#include "kit/windows/window_kit.h"
#include "platform/key_codes.h"

namespace tvx {

namespace {

constexpr int kButtonsOnlyMode = 2;

}  // namespace

void WindowKit::MSGWIND(std::string_view message, std::string_view allowedKeys, std::string& answer, int& row,
                        int& column, int colour, int frameStyle) {
  const int previousWindow = current_.number;
  const int previousMouseMode = mouseMode_;
  const bool previousInnerMode = innerMode_;
  mouseMode_ = kButtonsOnlyMode;

  const int length = static_cast<int>(message.size());
  const int height = frameStyle == 0 ? 1 : 3;
  const int width = frameStyle == 0 ? length : length + 4;
  innerMode_ = true;
  MAKEWIND(kMessageBoxWindow, message, row, column, width, height, colour % 255, frameStyle);
  innerMode_ = previousInnerMode;

  SIGNAL();
  std::string allowed;
  for (char character : allowedKeys) allowed.push_back(asciiUpper(character));
  for (;;) {
    const int code = GETKEY();
    const char character = asciiUpper(static_cast<char>(code % 256));
    answer.assign(1, character);
    if (character == keys::kEscape) break;
    if (allowed.empty()) {
      answer.clear();
      break;
    }
    // A key without a character (code 0) answers nothing.
    if (character != 0 && allowed.find(character) != std::string::npos) break;
  }

  REMWIND(kMessageBoxWindow, 1);
  mouseMode_ = previousMouseMode;
  current_.number = previousWindow;
  if (previousWindow != -1) USEWIND(previousWindow);
}

}  // namespace tvx
