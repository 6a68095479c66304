#pragma once
// The data-entry layer of the window kit: the field editor, the input of one
// field (stand-alone in window 21, or in place inside a running screen),
// number formatting, the date check and the numbered input screens.
//
// One InputKit object holds the input options, window 21's place, the ten
// screen definitions and the editor's state for one run of the program. It
// draws through the WindowKit it is given: cells go straight into the text
// screen, and the text being edited lives in those cells until it is read
// back at the end of the edit.
//
// Conventions as in the window kit: rows and columns from 1, colours as
// attribute bytes, texts as CP437 bytes, lists with item 1 at index 0, and
// arguments written back to the caller as references.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/input/field_text.h"
#include "kit/windows/window_kit.h"

namespace tvx {

// Exit codes that end an input.
namespace exit_code {
inline constexpr int kPageUp = 11;
inline constexpr int kPageDown = 12;
inline constexpr int kEnter = 13;
inline constexpr int kPreviousField = 14;  // Shift-Tab, Left at the first character
inline constexpr int kNextField = 15;      // Tab, Right at the end of the text
inline constexpr int kUp = 16;
inline constexpr int kFirstField = 17;  // Ctrl-Home
inline constexpr int kLastField = 18;   // Ctrl-End
inline constexpr int kDown = 19;
inline constexpr int kAutoAdvance = 20;  // a screen ended by an auto-advance field filling up
inline constexpr int kPastedLineEnd = 21;  // inside the kit only: a line end of pasted text in a screen
inline constexpr int kEscape = 27;
inline constexpr int kEscapeKeep = 28;  // inside the kit only: Esc with "E"; callers see 27
inline constexpr int kChosen = 32;      // Space on a selection field
// Returned by RUNSCREEN for a screen that was never defined or was rejected.
inline constexpr int kNotRun = 0;
}  // namespace exit_code

// Faults reported by DEFSCREEN in its width-or-error argument.
namespace screen_error {
inline constexpr int kFieldCode = 1001;
inline constexpr int kFieldWidth = 1002;
inline constexpr int kFieldPosition = 1003;
inline constexpr int kNoActiveField = 1004;
// Beyond the four faults of a field: restrictions that do not fit the packed
// form (one over 255 characters, or over 1023 in a screen), and a screen
// number outside 1 to 10.
inline constexpr int kRestrictionTooLong = 1005;
inline constexpr int kScreenNumber = 1006;
}  // namespace screen_error

class InputKit {
 public:
  static constexpr int kScreenCount = 10;
  static constexpr int kFieldEnd = 9999;  // ends a list of field definitions
  static constexpr int kMaxRestriction = 255;
  static constexpr int kMaxRestrictionText = 1023;

  // Exit-mask bits: bit n for F<n> (n 1 to 10), 11 PgUp, 12 PgDn, 13 "E".
  static constexpr int kMaskPageUp = 1 << 11;
  static constexpr int kMaskPageDown = 1 << 12;
  static constexpr int kMaskEscapeKeep = 1 << 13;

  // Cursor shapes in scan lines.
  static constexpr uint8_t kInsertStart = 6, kInsertEnd = 7;
  static constexpr uint8_t kOverwriteStart = 1, kOverwriteEnd = 7;

  enum class Kind { kNone, kText, kNumber, kDate };
  enum class CaseRule { kNone, kUpper, kLower };
  enum class AutoAdvance { kOff, kArmed, kFired };

  // The field the editor works on (set by GETFIELD, or by a test).
  struct EditorField {
    int row = 1;
    int column = 1;
    int width = 1;
    uint8_t colour = 7;
    Kind kind = Kind::kText;
    int decimals = 0;
    CaseRule caseRule = CaseRule::kNone;
    int exitMask = 0;
    bool screenMode = false;
    bool exitKeyMode = false;
    bool enterFlag = false;
    AutoAdvance autoAdvance = AutoAdvance::kOff;
    bool viewOnly = false;
  };

  // One field of a defined screen, seven bytes: code character (+ 100 when
  // display-only), row, column, width, colour, flags (little-endian: bit 11
  // auto-advance, 12 leave-exit, 13 leave-exit-if-changed, 14 selection;
  // bits 0-9 the position from 1 of its restriction in the restriction text).
  struct PackedField {
    std::array<uint8_t, 7> bytes{};

    static constexpr int kFlagAutoAdvance = 1 << 11;
    static constexpr int kFlagLeaveExit = 1 << 12;
    static constexpr int kFlagLeaveIfChanged = 1 << 13;
    static constexpr int kFlagSelection = 1 << 14;
    static constexpr int kRestrictionMask = 0x3FF;

    uint8_t codeCharacter() const { return bytes[0]; }
    bool displayOnly() const { return bytes[0] >= 100 + '0'; }
    // The code character without the display-only offset.
    char kindCharacter() const { return static_cast<char>(displayOnly() ? bytes[0] - 100 : bytes[0]); }
    int row() const { return bytes[1]; }
    int column() const { return bytes[2]; }
    int width() const { return bytes[3]; }
    uint8_t colour() const { return bytes[4]; }
    int flags() const { return bytes[5] | (bytes[6] << 8); }
    int restrictionPosition() const { return flags() & kRestrictionMask; }
  };

  struct ScreenDefinition {
    bool usable = false;  // defined and not rejected
    std::vector<PackedField> fields;
    std::string restrictionText;  // length byte + characters per restriction
    uint8_t activeColour = 0;     // 0: each field is edited in its own colour
    int exitMask = 0;
  };

  explicit InputKit(WindowKit& kit);

  // --- Input options ---
  void SETINPUT(int dateFormat, int decimalFlag, const std::string& exitString);
  int dateFormat() const { return dateFormat_; }
  char decimalPoint() const { return decimalPoint_; }
  int globalExitMask() const { return globalMask_; }
  bool enterFlag() const { return enterFlag_; }

  // An exit string as a mask. A screen's string treats "R" as invalid and
  // leaves enterFlag alone; the global one sets it for "R". Any character
  // outside the table empties the set.
  static int screenExitMask(const std::string& exitString);
  static int parseExitString(const std::string& exitString, bool& enterFlag);

  // --- One field ---
  // What a field code says about the field (see field_kinds.h).
  struct FieldKind {
    Kind kind = Kind::kNone;
    int decimals = 0;
    bool zeroFill = false;
    CaseRule caseRule = CaseRule::kNone;

    // Numbers stand at the right of their field, unless filled with zeros.
    bool rightAligned() const { return kind == Kind::kNumber && !zeroFill; }
  };
  void GETFIELD(const std::string& title, const std::string& code, int row, int column, int width, int colour,
                std::string& allowed, std::string& text, int& exitCode, int frame);
  void ENDFIELD(int restore);
  // Where window 21 put its field (valid while window 21 is open).
  int fieldRow() const { return field21_.row; }
  int fieldColumn() const { return field21_.column; }
  int fieldWidth() const { return field21_.width; }
  uint8_t fieldColour() const { return field21_.colour; }

  // --- Number formatting and the date check (see field_text.h) ---
  // With the decimals of the current field and the decimal point of the
  // input options; pad other than 0 fills with leading zeros to the width.
  void FMTNUM(std::string& text, int width, int pad);
  bool dateIsValid(const std::string& text, int width) const { return validDate(text, width, dateFormat_); }

  // --- Input screens ---
  void DEFSCREEN(int screen, int& widthOrError, const std::string& exitString,
                 const std::vector<int>& definitions, const std::vector<std::string>& restrictions,
                 int activeColour);
  void RUNSCREEN(int screen, int& field, const std::string& mode, int& flagged, int& exitCode,
                 std::vector<std::string>& values);
  // The stored definition of screen 1 to 10 (nullptr outside that range).
  const ScreenDefinition* screenDefinition(int screen) const;
  bool screenMode() const { return screenMode_; }

  // --- Field editor ---
  // Edits `editor()` starting from `text`; `buffer` receives the field's
  // text as read back from the screen; the exit code and length are then
  // in editExitCode() and editLength().
  void EDITFIELD(const std::string& text, std::string& buffer, const std::string& allowed);
  EditorField& editor() { return editor_; }
  const EditorField& editor() const { return editor_; }
  int editExitCode() const { return editExitCode_; }
  int editLength() const { return editLength_; }
  void SAVECURSOR();
  void RESTCURSOR();

 private:
  struct Window21 {
    int row = 0;
    int column = 0;
    int width = 0;
    uint8_t colour = 0;
  };
  // The field being run inside a screen.
  struct ScreenField {
    uint8_t ownColour = 0;
  };

  bool openFieldWindow(const std::string& title, int row, int column, int width, int colour, int frame);
  void editUntilAccepted(const FieldKind& kind, const std::string& start, const std::string& allowed,
                         std::string& text, int& exitCode);
  void drawScreenValue(const PackedField& field, const std::string& value);
  void showScreenValues(const std::vector<PackedField>& fields, int flagged,
                        std::vector<std::string>& values);
  int editScreenField(const ScreenDefinition& definition, const PackedField& field, std::string& value);
  void redrawField(int row, int column, int width, uint8_t colour, const std::string& text,
                   bool rightAligned);

  WindowKit& kit_;
  int dateFormat_ = 1;
  char decimalPoint_ = '.';
  int globalMask_ = 0;
  bool enterFlag_ = false;

  Window21 field21_;
  int currentDecimals_ = 0;
  bool screenMode_ = false;
  int screenMask_ = 0;
  ScreenField screenField_;

  std::array<ScreenDefinition, kScreenCount> screens_{};

  EditorField editor_;
  int editExitCode_ = 0;
  int editLength_ = 0;
  Cursor savedCursor_{};
};

// The text rows of a feature's field table (" 7, 6, 44, 30, 112, 99, \"\""
// ... " 9999") as DEFSCREEN's two lists. False, with `badRow` the index of
// the first row that is not six integers and a quoted text or the end row.
bool parseFieldRows(const std::vector<std::string>& rows, std::vector<int>& definitions,
                    std::vector<std::string>& restrictions, int* badRow = nullptr);

// One field of a feature's input screen, the six numbers and the text of a
// DEFSCREEN definition row by name.
struct FieldRow {
  static constexpr int kText = 7;  // the kind "text of any case" (field_kinds.cpp)
  int code;    // the kind, plus 1000 auto-advance, 100 display-only, 10000..30000 endings
  int row;     // the field's first cell
  int column;
  int width;
  int colour;       // attribute byte, while the field is not being edited
  int spare = 99;   // read and not kept: the sixth number of a definition row
  std::string_view allowed = "";  // the characters a text field takes ("" any)
};

// DEFSCREEN from a feature's field table (the end row is added), with the
// 80-column width limit. Returns 0 or DEFSCREEN's fault (1001 to 1006).
int defineScreen(InputKit& input, int screen, std::span<const FieldRow> rows, const std::string& exitString,
                 int activeColour);

}  // namespace tvx
