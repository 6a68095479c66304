#pragma once
// The disk-error box: every failing file or directory step of the mailing
// list and of the directory printout is reported here, with one of four
// reasons, and waits for a key. The caller then skips the failed step and
// carries on with the next one.
#include <string>

#include "kit/windows/window_kit.h"

namespace tvx {

namespace disk_error {
// A read or write of a file that could not be opened or created ("bad file
// number"); shown as an unidentified error.
inline constexpr int kFileNotOpen = 52;
}  // namespace disk_error

inline constexpr char kDiskErrorPrefix[] = "DISK ERROR: ";
inline constexpr char kDiskErrorSuffix[] = " Press any key..";
inline constexpr char kDiskNotReady[] = "DISK NOT READY";
inline constexpr char kDiskNotAvailable[] = "DISK NOT AVAILABLE";
inline constexpr char kPathNotFound[] = "PATH NOT FOUND";
inline constexpr char kUnidentifiedDiskError[] = "UN-IDENTIFIED DISK ERROR";

// The reason shown for one of the program's error numbers: 71 not ready,
// 68 not available, 76 path not found, anything else unidentified.
const char* diskErrorReason(int error);

// The whole line of the box: "DISK ERROR: " + reason + " Press any key..".
std::string diskErrorMessage(int error);

// The program's error number for an error that the directory reader hands
// on: a drive that is not ready (DOS error 21) reads as 71, so the box can
// say so; the reader's own 68 and 76 and every other code stay as they are.
int diskErrorFromDirectory(int error);

// Shows the box, centred, blinking bright white on black, and waits for any
// key. Returns true when that key was ESC, which a print run takes as the
// user's wish to stop.
bool showDiskError(WindowKit& kit, int error);

}  // namespace tvx
