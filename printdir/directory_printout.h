#pragma once
// PRINTDIR, "F. Directory Printout" of the main menu: the user names a
// directory, sees up to 60 of its file names, and prints them all in
// condensed type at eight lines per inch, six names to a line, small enough
// for the sleeve of a diskette.
#include "kit/files/directory_reader.h"
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

// Runs the feature until "X. Exit", having removed every window it made.
// Nothing is kept between visits. `reader` is the kit's directory reader,
// whose error reporter the feature sets while it runs and clears when it
// returns.
void runDirectoryPrintout(WindowKit& kit, InputKit& input, PrinterChannel& printer, DirectoryReader& reader);

}  // namespace tvx
