#pragma once
// The printer's state while it works through a job. Private to the
// interpreter; split over escp_interpreter.cpp (text, spacing, modes) and
// escp_graphics.cpp (bit images, downloaded characters, skipped commands).
#include <array>
#include <span>
#include <string>
#include <vector>

#include "tools/preview/escp_commands.h"
#include "tools/preview/escp_interpreter.h"
#include "tools/preview/printer_family.h"

namespace tvx::preview::detail {

struct PrintMode {
  int pitch = 10;  // 10, 12 or 15 characters per inch
  bool condensed = false;
  bool emphasized = false;
  bool doubleStrike = false;
  bool italic = false;
  bool underline = false;
  bool doubleWidth = false;
  bool doubleWidthLine = false;  // SO: until the line ends
  bool doubleHeight = false;
  bool proportional = false;
  bool letterQuality = false;
  int typeface = 0;
  bool userSet = false;
  int intercharacterSpace = 0;  // in ESC SP steps
};

// A downloaded character: which shape, and how wide it prints.
struct UserCharacter {
  int32_t shape = -1;
  int leftSpace = 0;   // columns before the data (24-pin a0; 9-pin: minus the start column)
  int columns = 0;     // width in columns in proportional mode
};

using UserSet = std::array<UserCharacter, 256>;

class EscpMachine {
 public:
  EscpMachine(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup, PageSink& sink);
  Interpretation run();

 private:
  // escp_interpreter.cpp
  size_t escape(size_t at);
  void control(uint8_t byte, size_t at);
  void printCharacter(uint8_t code);
  void lineFeed();
  void feed(Units distance);
  void formFeed();
  void initialize();
  Units cellWidth() const;       // fixed pitch, without double width
  Units proportionalCell() const;  // the cell proportional faces are scaled to
  bool condensedPrinted() const;   // the modes as the family's rules combine them
  bool emphasizedPrinted() const;
  Units characterWidth(uint8_t code, const UserCharacter* user) const;
  Units spaceStep() const;
  Page& page();
  void handOn(Page&& page);     // the page to the sink, with the shapes it uses
  void stopAt(std::string limit);
  void strike(const Glyph& glyph);  // puts the character on the page
  uint16_t glyphStyle() const;
  UserSet& activeUserSet();

  // escp_graphics.cpp
  size_t bitImage(size_t at, Units columnStep, int bytesPerColumn, size_t header);
  size_t bitImageSelect(size_t at);
  size_t defineCharacters(size_t at);
  int32_t storeShape(UserShape&& shape, int32_t replaced);
  size_t skipVariable(size_t at, EscOp op);

  // Diagnostics
  void report(size_t at, std::string message);
  size_t truncated(size_t at, const char* meaning, size_t needed);
  bool has(size_t at, size_t count) const { return count <= bytes_.size() - at; }
  std::string commandName(size_t at) const;

  std::span<const uint8_t> bytes_;
  const FamilyTraits& traits_;
  PageSetup setup_;
  Interpretation out_;
  PrintMode mode_;
  Units lineSpacing_ = 0;
  Units x_ = 0;  // from the left margin
  Units y_ = 0;  // head top, from the top of the page
  int pageIndex_ = 0;
  bool firstLine_ = true;         // no paper fed since the top of the page
  bool singleHeightLine_ = false;  // double height came on the first line
  bool stopped_ = false;
  size_t current_ = 0;  // offset of the byte being worked on
  std::array<UserSet, 2> userSets_{};  // draft and letter quality
  Page overflow_;  // takes what would land past the last page
  PageSink& sink_;
  Page page_;                    // the page being printed
  int currentIndex_ = -1;        // its number, -1 before the first
  // Downloaded shapes the sets and the current page refer to, whether the
  // current page uses each, and the dots of each.
  std::vector<UserShape> shapes_;
  std::vector<bool> shapeUsed_;
  std::vector<size_t> shapeDots_;
  std::vector<int32_t> freeShapes_;  // held by no set and unused on the page
  size_t userGlyphDots_ = 0;
};

}  // namespace tvx::preview::detail
