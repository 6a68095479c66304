#pragma once
// The ESC/P commands the program sends, by name, each written as its decimal
// codes. Parameters "0" and "1" are the digit characters 48 and 49 unless a
// command says otherwise.
#include <initializer_list>
#include <string>

namespace tvx {

// Printer bytes written as their decimal codes: printerBytes({27, 48}).
inline std::string printerBytes(std::initializer_list<int> codes) {
  std::string out;
  for (int code : codes) out.push_back(static_cast<char>(code));
  return out;
}

namespace escp {

// The channel follows every carriage return with a line feed.
inline const std::string kLineEnd = "\r";
inline const std::string kFormFeed = printerBytes({12});  // FF: ejects the page or envelope

// --- Line spacing and feeds ---
inline const std::string kEighthInchLines = printerBytes({27, 48});  // ESC 0
inline const std::string kSixthInchLines = printerBytes({27, 50});   // ESC 2
// ESC A n: lines of n/72 inch on 9-pin printers, n/60 inch on 24-pin ones.
inline std::string lineSpacing(int amount) { return printerBytes({27, 65, amount}); }
// ESC J n: one feed of n/216 inch (9-pin) or n/180 inch (24-pin), once.
inline std::string feed(int amount) { return printerBytes({27, 74, amount}); }

// --- Print modes ---
inline const std::string kEmphasizedOn = printerBytes({27, 69});   // ESC E
inline const std::string kEmphasizedOff = printerBytes({27, 70});  // ESC F
inline const std::string kCondensedOn = printerBytes({15});        // SI
inline const std::string kCondensedOff = printerBytes({18});       // DC2
inline const std::string kPica = printerBytes({27, 80});           // ESC P: 10 characters per inch
inline const std::string kElite = printerBytes({27, 77});          // ESC M: 12 characters per inch

// --- The three resets back to plain 10-pitch text ---
// Sent on entering a menu and at the end of the program: each command with
// its "0" digit, one unbroken run of 19 bytes.
inline const std::string kPrinterReset = printerBytes({
    27, 80,       // ESC P: 10 characters per inch (pica)
    18,           // DC2: cancel condensed
    27, 70,       // ESC F: cancel emphasized
    27, 53,       // ESC 5: cancel italic
    27, 112, 48,  // ESC p 0: cancel proportional spacing
    27, 87,  48,   // ESC W 0: cancel double width
    27, 119, 48,  // ESC w 0: cancel double height
    27, 45,  48,   // ESC - 0: cancel underlining
});
// The directory printout's: the same commands with the byte 0 as their
// parameter, which the printers read as "0" too.
inline const std::string kDirectoryReset = printerBytes({
    27, 80,      // ESC P
    18,          // DC2
    27, 70,      // ESC F
    27, 53,      // ESC 5
    27, 112, 0,  // ESC p NUL
    27, 87,  0,   // ESC W NUL
    27, 119, 0,  // ESC w NUL
    27, 45,  0,   // ESC - NUL
});
// The font menu's "RESET": as kPrinterReset with the Roman typeface
// (ESC k 0) chosen as well. Letter quality is left as it is.
inline const std::string kFontReset = printerBytes({
    27, 80,       // ESC P
    18,           // DC2
    27, 70,       // ESC F
    27, 53,       // ESC 5
    27, 107, 48,  // ESC k 0: typeface Roman
    27, 112, 48,  // ESC p 0
    27, 87,  48,   // ESC W 0
    27, 119, 48,  // ESC w 0
    27, 45,  48,   // ESC - 0
});

}  // namespace escp
}  // namespace tvx
