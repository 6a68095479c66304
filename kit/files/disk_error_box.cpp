/*
 * Turns an error number into the line of the disk-error box, shows it and tells whether ESC closed
 * it. A code from the directory reader goes through diskErrorFromDirectory() first, since the
 * reason table has no entry for DOS error 21.
 */
#include "kit/files/disk_error_box.h"

#include <array>

#include "kit/windows/screen_pieces.h"
#include "platform/dos.h"
#include "platform/key_codes.h"

namespace tvx {
namespace {

struct Reason {
  int error;
  const char* text;
};

constexpr std::array<Reason, 3> kReasons = {{
    {file_error::kDiskNotReady, kDiskNotReady},
    {file_error::kDeviceUnavailable, kDiskNotAvailable},
    {file_error::kPathNotFound, kPathNotFound},
}};

// 128 for blinking plus 15 for bright white, on background 0.
constexpr int kBlinkingWhiteOnBlack = 143;
constexpr int kSingleFrame = 1;

}  // namespace

const char* diskErrorReason(int error) {
  for (const Reason& reason : kReasons)
    if (reason.error == error) return reason.text;
  return kUnidentifiedDiskError;
}

std::string diskErrorMessage(int error) {
  return std::string(kDiskErrorPrefix) + diskErrorReason(error) + kDiskErrorSuffix;
}

int diskErrorFromDirectory(int error) {
  return error == dos_error::kNotReady ? file_error::kDiskNotReady : error;
}

bool showDiskError(WindowKit& kit, int error) {
  std::string answer;
  int row = kCentred;
  int column = kCentred;
  // No allowed keys: any key closes the box.
  kit.MSGWIND(diskErrorMessage(error), "", answer, row, column, kBlinkingWhiteOnBlack, kSingleFrame);
  // The size test comes first so that an empty answer is never indexed.
  return answer.size() == 1 && answer[0] == static_cast<char>(keys::kEscape);
}

}  // namespace tvx
