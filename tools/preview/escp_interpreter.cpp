/*
 * Plays the bytes of an ESC/P job through a model of the print head and lays out the pages it
 * would print. run() passes the bytes to escape(), control() or printCharacter(), which change the
 * modes, the head position or the current page. Feeding paper moves only a height and a page
 * number; page() starts the page under the head once something lands on it, and handOn() gives the
 * finished one to the sink. handOn() also renumbers the downloaded shapes, so a shape number has
 * to be read after page() has caught up with the paper.
 */
#include "tools/preview/escp_interpreter.h"

#include <algorithm>
#include <cstdio>

#include "tools/preview/escp_machine.h"
#include "tools/preview/proportional_widths.h"

namespace tvx::preview {
namespace detail {
namespace {

// Six lines to the inch is the spacing a job starts with and the one initialize() restores.
constexpr Units kSixthInch = inchFraction(1, 6);
constexpr Units kEighthInch = inchFraction(1, 8);
constexpr Units kTabWidthInCharacters = 8;  // the printer's default tab stops
constexpr uint8_t kEsc = 27;

}  // namespace

EscpMachine::EscpMachine(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup,
                         PageSink& sink)
    : bytes_(bytes), traits_(familyTraits(family)), setup_(setup), sink_(sink) {
  out_.document.family = family;
  out_.document.pageWidth = setup.pageWidth;
  // At least one inch, because feed() takes off whole page lengths until the head is on a page; a
  // length of zero would keep it looping forever.
  out_.document.pageLength = std::max<Units>(setup.pageLength, inchFraction(1, 1));
  // The machine feeds by the same corrected length that the document reports.
  setup_.pageLength = out_.document.pageLength;
  out_.document.dotDiameter = traits_.dotDiameter;
  out_.document.bodyHeight = traits_.bodyHeight;
  out_.document.baseline = baselineOf(traits_.bodyHeight);
  lineSpacing_ = kSixthInch;
  y_ = setup_.originY;
}

// Each handler moves the offset forward: escape() returns the offset after its command, the other
// two use up one byte. out_ is moved to the caller at the end, so a machine serves for one run.
Interpretation EscpMachine::run() {
  size_t at = 0;
  while (at < bytes_.size() && !stopped_) {
    const uint8_t byte = bytes_[at];
    current_ = at;
    if (byte == kEsc) {
      at = escape(at);
    } else {
      if (byte < 32 || byte == 127) {
        control(byte, at);
      } else {
        printCharacter(byte);
      }
      ++at;
    }
  }
  // The last page printed on, or a blank one for a job that printed nothing.
  if (currentIndex_ >= 0 || out_.pageCount == 0) handOn(std::move(page_));
  // The end position may lie on a page that was not handed on. Text followed by a form feed gives
  // one page, with the end on page index 1.
  out_.document.end = {pageIndex_, setup_.originX + x_, y_};
  return std::move(out_);
}

// The first limit reached keeps its name; a later one does not replace it. run() stops before the
// next byte, so the handler at work still finishes.
void EscpMachine::stopAt(std::string limit) {
  stopped_ = true;
  if (out_.limit.empty()) out_.limit = std::move(limit);
}

void EscpMachine::handOn(Page&& page) {
  // The page takes copies of the shapes its characters use, renumbered.
  std::vector<int32_t> local(shapes_.size(), -1);
  // Shapes are numbered in the order they are first met on the page. If its characters use shapes
  // 7, 2 and 7, they become 0, 1 and 0, and the page carries two shapes. They are copied, not
  // moved, because the sets may still hold them.
  page.glyphs.remapShapes([&](int32_t shape) {
    if (local[shape] < 0) {
      local[shape] = static_cast<int32_t>(page.shapes.size());
      page.shapes.push_back(shapes_[shape]);
    }
    return local[shape];
  });
  ++out_.pageCount;
  sink_.takePage(out_.document, std::move(page));
  // Only what the sets still hold is kept for the pages to come.
  std::vector<UserShape> kept;
  std::vector<size_t> keptDots;
  // The second renumbering is for the machine itself. A shape no set holds is dropped here, which
  // is why the free list can be emptied and no shape counts as used on the next page.
  std::fill(local.begin(), local.end(), -1);
  for (UserSet& set : userSets_) {
    for (UserCharacter& character : set) {
      if (character.shape < 0) continue;
      if (local[character.shape] < 0) {
        local[character.shape] = static_cast<int32_t>(kept.size());
        kept.push_back(std::move(shapes_[character.shape]));
        keptDots.push_back(shapeDots_[character.shape]);
      }
      // The sets are changed in place, so a pointer to a UserCharacter stays valid across this
      // call while its shape number changes.
      character.shape = local[character.shape];
    }
  }
  shapes_ = std::move(kept);
  shapeDots_ = std::move(keptDots);
  shapeUsed_.assign(shapes_.size(), false);
  freeShapes_.clear();
}

// ---------------------------------------------------------------- paper motion

Page& EscpMachine::page() {
  // Page numbers start at 0, so index kMaxPages is the first page too many. The caller still gets
  // a page to draw on and needs no check of its own.
  if (pageIndex_ >= kMaxPages) {
    // Something lands past the last page shown: the job stops here.
    stopped_ = true;
    out_.pageLimitReached = true;
    overflow_ = Page{};
    return overflow_;
  }
  if (currentIndex_ != pageIndex_) {
    // The paper has fed past the page printed last, and past any blank ones.
    if (currentIndex_ >= 0) handOn(std::move(page_));
    page_ = Page{};
    // Pages reach the sink in order, blank ones included. With page 0 printed and the paper at
    // page 3, page 0 goes out first, then blank pages 1 and 2.
    for (int blank = currentIndex_ + 1; blank < pageIndex_; ++blank) handOn(Page{});
    currentIndex_ = pageIndex_;
  }
  return page_;
}

void EscpMachine::strike(const Glyph& glyph) {
  Page& on = page();
  // A full page still takes a character equal to one it already holds, since that adds nothing to
  // its size.
  if (on.glyphs.size() >= kMaxGlyphsPerPage && !on.glyphs.contains(glyph)) {
    stopAt("page " + std::to_string(pageIndex_ + 1) + " holds more than " +
           std::to_string(kMaxGlyphsPerPage) + " different characters");
    return;
  }
  // A repeated strike of the same glyph ends here, so its dots are not counted twice.
  if (!on.glyphs.add(glyph) || glyph.userShape < 0) return;
  shapeUsed_[glyph.userShape] = true;
  // Doubling multiplies the dots: a shape of 100 dots in double width and double height counts as
  // 400. The total runs over the whole job and is not reset by a new page or by initialize().
  userGlyphDots_ += shapeDots_[glyph.userShape] * glyph.widthScale * glyph.heightScale;
  if (userGlyphDots_ > kMaxUserGlyphDots) {
    stopAt("downloaded characters strike more than " + std::to_string(kMaxUserGlyphDots) + " dots");
  }
}

void EscpMachine::feed(Units distance) {
  if (distance > 0) firstLine_ = singleHeightLine_ = false;
  y_ += distance;
  // A long feed may cross several pages. What is left of the distance carries over, so the head
  // lands that far below the top edge, not at originY as after a form feed.
  while (y_ >= setup_.pageLength) {
    y_ -= setup_.pageLength;
    ++pageIndex_;
  }
  // The test is > here but >= in page(): a form feed that ends the last allowed page leaves the
  // index at kMaxPages, which is no overrun until something prints there.
  if (pageIndex_ > kMaxPages) {
    // A page past the last one shown went through the printer, if blank.
    stopped_ = true;
    out_.pageLimitReached = true;
  }
}

void EscpMachine::lineFeed() {
  x_ = 0;  // an ESC/P line feed also returns the head to the left margin
  mode_.doubleWidthLine = false;
  feed(lineSpacing_);
}

void EscpMachine::formFeed() {
  x_ = 0;
  mode_.doubleWidthLine = false;
  y_ = setup_.originY;
  ++pageIndex_;
  // No distance is left to feed; the call is for the page limit check. firstLine_ is set after it,
  // and only a form feed sets it again, not line feeds that run onto a new page.
  feed(0);
  firstLine_ = true;
  singleHeightLine_ = false;
}

// ---------------------------------------------------------------- text

bool EscpMachine::condensedPrinted() const {
  return mode_.condensed && !(emphasizedPrinted() && traits_.rules.emphasizedOverridesCondensed);
}

bool EscpMachine::emphasizedPrinted() const {
  return mode_.emphasized &&
         !(mode_.pitch == 12 && !mode_.proportional && traits_.rules.eliteOverridesEmphasized);
}

Units EscpMachine::cellWidth() const {
  const bool condensed = condensedPrinted();
  switch (mode_.pitch) {
    case 12: return condensed ? inchFraction(1, 20) : inchFraction(1, 12);
    case 15: return inchFraction(1, 15);  // condensed has no 15-pitch form
    // 21/360 inch is about 17.1 characters to the inch.
    default: return condensed ? inchFraction(21, 360) : inchFraction(1, 10);
  }
}

// The chosen pitch plays no part: proportional text is scaled from the 10-pitch cell even after
// elite was selected.
Units EscpMachine::proportionalCell() const {
  const FamilyRules& rules = traits_.rules;
  const Units pica = inchFraction(1, 10);
  return condensedPrinted()
             ? pica * rules.condensedProportionalNumerator / rules.condensedProportionalDenominator
             : pica;
}

Units EscpMachine::spaceStep() const {
  return mode_.letterQuality ? traits_.letterQualitySpaceStep : traits_.draftSpaceStep;
}

UserSet& EscpMachine::activeUserSet() {
  // 24-pin printers keep separate draft and letter-quality downloads;
  // proportional characters are always letter quality there.
  const bool lq = traits_.family == PrinterFamily::TwentyFourPin &&
                  (mode_.letterQuality || mode_.proportional);
  return userSets_[lq ? 1 : 0];
}

// The result leaves out double width, which printCharacter() applies. A downloaded character
// changes the width in proportional mode only; otherwise it fills the fixed cell.
Units EscpMachine::characterWidth(uint8_t code, const UserCharacter* user) const {
  Units width = cellWidth();
  if (mode_.proportional) {
    if (user) {
      // On a 9-pin printer leftSpace is minus the start column, so start 2 and end 9 give -2 + 10
      // = 8 columns, or 8/12 of the cell.
      width = (user->leftSpace + user->columns) *
              (traits_.family == PrinterFamily::NinePin ? cellWidth() / 12 : traits_.letterQualityUserColumn);
      // A start column far enough past the end column gives a negative sum, for example start 7
      // and end 3: -7 + 4 = -3. The head must not move back for it.
      width = std::max<Units>(width, 0);
    } else {
      const FamilyRules& rules = traits_.rules;
      width = proportionalWidth(*rules.proportional, code);
      if (condensedPrinted()) {
        width = width * rules.condensedProportionalNumerator / rules.condensedProportionalDenominator;
      }
    }
  }
  return width;
}

uint16_t EscpMachine::glyphStyle() const {
  uint16_t style = 0;
  if (emphasizedPrinted()) style |= kEmphasized;
  if (mode_.doubleStrike) style |= kDoubleStrike;
  if (mode_.italic) style |= kItalic;
  if (mode_.underline) style |= kUnderline;
  if (mode_.proportional) style |= kProportional;
  if (mode_.letterQuality || (mode_.proportional && traits_.family == PrinterFamily::TwentyFourPin))
    style |= kLetterQuality;
  // The typeface shows in letter quality only; in draft the choice is kept but has no effect.
  if ((style & kLetterQuality) && mode_.typeface == 1) style |= kSansSerif;
  return style;
}

void EscpMachine::printCharacter(uint8_t code) {
  const UserCharacter* user = nullptr;
  if (mode_.userSet) {
    const UserCharacter& candidate = activeUserSet()[code];
    // A code with nothing downloaded falls back to the built-in character.
    if (candidate.shape >= 0) user = &candidate;
  }
  const int widthScale = mode_.doubleWidth || mode_.doubleWidthLine ? 2 : 1;
  const Units width = characterWidth(code, user) * widthScale;
  const Units advance = width + mode_.intercharacterSpace * spaceStep() * widthScale;
  // The test uses the width without the intercharacter space, so a last character that just fits
  // stays on the line. x_ > 0 keeps a character wider than the whole line from feeding paper in
  // vain.
  if (x_ > 0 && x_ + width > setup_.printableWidth) {
    // The line is full: the printer prints it and carries on in the next.
    lineFeed();
  }
  // The page it lands on, handed on the pages before it and with them
  // renumbered the shapes the sets hold.
  page();
  Glyph glyph;
  glyph.x = setup_.originX + x_;
  glyph.y = y_;
  glyph.advance = advance;
  glyph.width = width;
  glyph.fontWidth = (mode_.proportional ? proportionalCell() : cellWidth()) * widthScale;
  glyph.code = code;
  // Read after a possible line feed, because feeding paper ends the single-height line.
  glyph.heightScale = mode_.doubleHeight && !singleHeightLine_ ? 2 : 1;
  glyph.widthScale = static_cast<uint8_t>(widthScale);
  glyph.style = glyphStyle();
  if (user) {
    glyph.userShape = user->shape;
    glyph.columnPitch =
        traits_.family == PrinterFamily::NinePin
            ? cellWidth() / 12
            : (&activeUserSet() == &userSets_[1] ? traits_.letterQualityUserColumn : traits_.draftUserColumn);
  }
  strike(glyph);
  x_ += advance;
}

void EscpMachine::control(uint8_t byte, [[maybe_unused]] size_t at) {
  switch (byte) {
    case 8: {  // BS: one character back, never past the left margin
      const Units step = cellWidth() * (mode_.doubleWidth || mode_.doubleWidthLine ? 2 : 1);
      x_ = std::max<Units>(0, x_ - step);
      break;
    }
    case 9: {  // HT
      const Units tab = kTabWidthInCharacters * cellWidth();
      // Stops are counted from the left margin in cells of the current pitch. At 10 pitch they lie
      // 0.8 inch apart: from 1.0 inch the head goes to 1.6, and from exactly 0.8 also to 1.6. A
      // stop at or past the margin leaves it in place.
      const Units next = (x_ / tab + 1) * tab;
      if (next < setup_.printableWidth) x_ = next;
      break;
    }
    case 10:  // LF
    case 11:  // VT, with no vertical tabs set, is a line feed
      lineFeed();
      break;
    case 12: formFeed(); break;
    case 13: x_ = 0; break;  // CR
    case 14: mode_.doubleWidthLine = true; break;   // SO
    case 15: mode_.condensed = true; break;         // SI
    case 18: mode_.condensed = false; break;        // DC2
    case 20: mode_.doubleWidthLine = false; break;  // DC4
    default: break;  // NUL, BEL, DC1, DC3, CAN, DEL and the rest move nothing
  }
}

// The page, the head's height and the dot total stay as they are; only modes, line spacing, column
// and downloads are reset.
void EscpMachine::initialize() {
  mode_ = PrintMode{};
  lineSpacing_ = kSixthInch;
  x_ = 0;
  for (UserSet& set : userSets_) {
    for (const UserCharacter& character : set) {
      // Must run before the set is cleared, while the shape numbers are still known. A shape
      // already struck on this page is not freed, since reuse would change characters printed
      // earlier; handOn() drops it later.
      if (character.shape >= 0 && !shapeUsed_[character.shape]) freeShapes_.push_back(character.shape);
    }
    set = UserSet{};
  }
}

// ---------------------------------------------------------------- commands

size_t EscpMachine::escape(size_t at) {
  if (!has(at, 2)) return truncated(at, "escape", 2);
  const uint8_t code = bytes_[at + 1];
  const EscCommand command = escCommand(code, traits_.family);
  const size_t length = 2 + command.parameters;
  if (command.op == EscOp::Unknown) {
    report(at, "unknown command " + commandName(at) + ", 2 bytes skipped");
    return at + 2;
  }
  // Checked before the switch, so the cases can read their fixed parameters without a test of
  // their own.
  if (!has(at, length)) return truncated(at, command.meaning, length);
  const uint8_t n = command.parameters ? bytes_[at + 2] : 0;
  const bool on = n & 1;  // the printer reads 0/1 and "0"/"1" alike
  switch (command.op) {
    case EscOp::Ignored:
      report(at, commandName(at) + " (" + command.meaning + ") is not drawn, " + std::to_string(length) +
                     " bytes skipped");
      break;
    case EscOp::Pica: mode_.pitch = 10; break;
    case EscOp::Elite: mode_.pitch = 12; break;
    case EscOp::Fifteen: mode_.pitch = 15; break;
    case EscOp::CondensedOn: mode_.condensed = true; break;
    case EscOp::DoubleWidthLine: mode_.doubleWidthLine = true; break;
    case EscOp::EmphasizedOn: mode_.emphasized = true; break;
    case EscOp::EmphasizedOff: mode_.emphasized = false; break;
    case EscOp::ItalicOn: mode_.italic = true; break;
    case EscOp::ItalicOff: mode_.italic = false; break;
    case EscOp::DoubleStrikeOn: mode_.doubleStrike = true; break;
    case EscOp::DoubleStrikeOff: mode_.doubleStrike = false; break;
    case EscOp::Underline: mode_.underline = on; break;
    case EscOp::DoubleWidth: mode_.doubleWidth = on; break;
    case EscOp::DoubleHeight:
      mode_.doubleHeight = on;
      // The line the head is on when the printer is at the top of a page
      // is not doubled; the lines after it are.
      if (on && firstLine_ && traits_.rules.firstLineStaysSingleHeight) singleHeightLine_ = true;
      break;
    case EscOp::Proportional: mode_.proportional = on; break;
    case EscOp::LetterQuality: mode_.letterQuality = on; break;
    case EscOp::Typeface: mode_.typeface = n; break;
    case EscOp::UserSet: mode_.userSet = on; break;
    case EscOp::MasterSelect:
      // One byte replaces eight settings at once, and a clear bit turns its mode off. 33 is 1 +
      // 32: elite and double width, all else here off. A 15 pitch is lost either way.
      mode_.pitch = n & 1 ? 12 : 10;
      mode_.proportional = n & 2;
      mode_.condensed = n & 4;
      mode_.emphasized = n & 8;
      mode_.doubleStrike = n & 16;
      mode_.doubleWidth = n & 32;
      mode_.italic = n & 64;
      mode_.underline = n & 128;
      break;
    case EscOp::SpacingEighth: lineSpacing_ = kEighthInch; break;
    case EscOp::SpacingSevenSeventyTwo: lineSpacing_ = traits_.sevenSeventyTwo; break;
    case EscOp::SpacingSixth: lineSpacing_ = kSixthInch; break;
    case EscOp::SpacingFine: lineSpacing_ = n * traits_.fineFeedStep; break;
    case EscOp::SpacingLines: lineSpacing_ = n * traits_.lineSpacingStep; break;
    case EscOp::Spacing360: lineSpacing_ = n * inchFraction(1, 360); break;
    case EscOp::FeedFine: feed(n * traits_.fineFeedStep); break;  // the head stays put
    case EscOp::Initialize: initialize(); break;
    case EscOp::IntercharacterSpace: mode_.intercharacterSpace = n; break;
    case EscOp::AbsolutePosition: {
      // The low byte comes first: 44 and 1 make 300, which is 5 inches from the left margin.
      const Units x = (bytes_[at + 2] + 256 * bytes_[at + 3]) * inchFraction(1, 60);
      if (x < setup_.printableWidth) x_ = x;  // beyond the margin it is ignored
      break;
    }
    case EscOp::RelativePosition: {
      // The cast makes the distance signed: 246 and 255 make 65526, which becomes -10, ten steps
      // to the left. A target outside the line is ignored, not cut to the margin.
      const int16_t steps = static_cast<int16_t>(bytes_[at + 2] | bytes_[at + 3] << 8);
      const Units x = x_ + steps * spaceStep();
      if (x >= 0 && x < setup_.printableWidth) x_ = x;
      break;
    }
    case EscOp::BitImage60: return bitImage(at, inchFraction(1, 60), 1, 2);
    case EscOp::BitImage120:
    case EscOp::BitImage120Fast: return bitImage(at, inchFraction(1, 120), 1, 2);
    case EscOp::BitImage240: return bitImage(at, inchFraction(1, 240), 1, 2);
    case EscOp::BitImageSelect: return bitImageSelect(at);
    case EscOp::DefineCharacters: return defineCharacters(at);
    default: return skipVariable(at, command.op);
  }
  return at + length;
}

// ---------------------------------------------------------------- diagnostics

void EscpMachine::report(size_t at, std::string message) {
  // Counted even when the message is no longer stored, so the total stays right past
  // kMaxStoredDiagnostics.
  ++out_.skippedCommands;
  if (out_.diagnostics.size() < kMaxStoredDiagnostics) {
    out_.diagnostics.push_back({at, std::move(message)});
  }
}

size_t EscpMachine::truncated(size_t at, const char* meaning, size_t needed) {
  report(at, "truncated " + commandName(at) + " (" + meaning + "): needs " + std::to_string(needed) +
                 " bytes, the input ends after " + std::to_string(bytes_.size() - at));
  // Returning the end of the input finishes the loop in run(), so the bytes of the cut-off command
  // are not printed as text.
  return bytes_.size();
}

std::string EscpMachine::commandName(size_t at) const {
  if (at + 1 >= bytes_.size()) return "ESC";
  const uint8_t code = bytes_[at + 1];
  char text[32];
  // The letter is shown only if it is visible: 75 gives "ESC K (27 75)", while a space or a
  // control code gives its number alone.
  if (code > 32 && code < 127) {
    std::snprintf(text, sizeof text, "ESC %c (27 %d)", code, code);
  } else {
    std::snprintf(text, sizeof text, "ESC (27 %d)", code);
  }
  return text;
}

}  // namespace detail

namespace {

// Gathers the pages for callers who want the whole document. Pages arrive in order, so the
// position in the vector is the page number.
struct KeepPages : PageSink {
  std::vector<Page> pages;
  void takePage(const Sheet&, Page&& page) override { pages.push_back(std::move(page)); }
};

}  // namespace

// The pages are put into the result after the run, so the whole job is in memory at once; the
// overload with a sink avoids that.
Interpretation interpretEscp(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup) {
  KeepPages keep;
  Interpretation result = detail::EscpMachine(bytes, family, setup, keep).run();
  result.document.pages = std::move(keep.pages);
  return result;
}

Interpretation interpretEscp(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup,
                             PageSink& sink) {
  return detail::EscpMachine(bytes, family, setup, sink).run();
}

}  // namespace tvx::preview
