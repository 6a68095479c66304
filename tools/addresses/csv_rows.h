#pragma once
// RFC 4180 records of a CSV text, read a record at a time from a text
// stream. Strict: a quote inside an unquoted field, text after a closing
// quote and a quoted field that never closes are faults of the file, told
// with their line. A field is kept up to kFieldBytesKept bytes and a record
// up to kFieldsKept fields: the rest is passed over as it is read, and the
// record says what was left out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {

// Far more than any line of a label takes, and than any sheet's columns.
inline constexpr size_t kFieldBytesKept = 4096;
inline constexpr size_t kFieldsKept = 1024;

struct CutField {
  size_t index = 0;   // the field's place in its record, from 0
  uint64_t size = 0;  // its whole size in bytes, as the file holds it
};

struct CsvRow {
  int line = 0;  // the line the record begins on, from 1
  std::vector<std::string> fields;
  std::vector<CutField> cut;  // the fields kept only in part
  uint64_t fieldsLeftOut = 0; // fields after the kFieldsKept-th
};

// The separator of a CSV text: the one of comma, semicolon and tab that
// occurs most often outside quotes in its first record; comma on a tie.
// Fed the text's blocks from the start until done() says it has seen the
// first record's end.
class SeparatorCount {
 public:
  void add(std::string_view text);
  bool done() const { return done_; }
  char separator() const;

 private:
  int commas_ = 0, semicolons_ = 0, tabs_ = 0;
  bool quoted_ = false;
  bool done_ = false;
};

char detectSeparator(std::string_view text);

class CsvReader {
 public:
  CsvReader(TextStream& text, char separator) : text_(text), separator_(separator) {}

  // The next record with at least one field (blank lines are left out);
  // false at the end or at a fault (ok() then says which). Fields of
  // unquoted text lose their surrounding spaces.
  bool next(CsvRow& row);
  bool ok() const { return error_.empty(); }
  int errorLine() const { return errorLine_; }
  const std::string& error() const { return error_; }

 private:
  enum class State { kRowNotBegun, kFieldNotBegun, kUnquoted, kQuoted, kQuoteInQuoted };

  bool take(char c, CsvRow& row, bool& rowDone);
  void takeBeforeField(char c, CsvRow& row, bool& rowDone);
  bool takeAfterQuote(char c, CsvRow& row, bool& rowDone);
  bool refill(CsvRow& row, bool& result);
  void takeQuotedRun();
  void keep(char c);
  void endField(CsvRow& row);
  bool isSpace(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
  bool fail(std::string message);

  TextStream& text_;
  char separator_;
  std::string_view block_;
  size_t at_ = 0;
  bool ended_ = false;
  State state_ = State::kRowNotBegun;
  int line_ = 1;
  std::string field_;
  uint64_t fieldSize_ = 0;
  size_t spaces_ = 0;  // trailing spaces of the field, which an unquoted field loses
  int errorLine_ = 0;
  std::string error_;
};

}  // namespace tvx::addresses
