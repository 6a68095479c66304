#include "tools/addresses/csv_rows.h"

#include <algorithm>

namespace tvx::addresses {
namespace {

constexpr char kQuote = '"';

}  // namespace

void SeparatorCount::add(std::string_view text) {
  for (char c : text) {
    if (done_) return;
    if (c == kQuote) quoted_ = !quoted_;
    if (quoted_) continue;
    if (c == '\n' || c == '\r') done_ = true;
    else if (c == ',') ++commas_;
    else if (c == ';') ++semicolons_;
    else if (c == '\t') ++tabs_;
  }
}

char SeparatorCount::separator() const {
  if (semicolons_ > commas_ && semicolons_ >= tabs_) return ';';
  if (tabs_ > commas_ && tabs_ > semicolons_) return '\t';
  return ',';
}

char detectSeparator(std::string_view text) {
  SeparatorCount count;
  count.add(text);
  return count.separator();
}

bool CsvReader::fail(std::string message) {
  error_ = std::move(message);
  return false;
}

void CsvReader::keep(char c) {
  if (field_.size() < kFieldBytesKept) field_.push_back(c);
  ++fieldSize_;
}

void CsvReader::endField(CsvRow& row) {
  const uint64_t dropped = fieldSize_ - field_.size();
  const uint64_t keptSpaces = spaces_ > dropped ? spaces_ - dropped : 0;
  field_.resize(field_.size() - static_cast<size_t>(keptSpaces));
  if (row.fields.size() >= kFieldsKept) {
    ++row.fieldsLeftOut;
  } else {
    if (dropped > 0) {
      field_.resize(completeLength(field_));
      row.cut.push_back({row.fields.size(), fieldSize_ - spaces_});
    }
    row.fields.push_back(std::move(field_));
  }
  field_.clear();
  fieldSize_ = 0;
  spaces_ = 0;
  state_ = State::kFieldNotBegun;
}

namespace {
constexpr char kBrokenQuoting[] =
    "broken quoting: a double quote inside a field that does not begin with one, " "or text after a field's closing quote";
}  // namespace

// Before a field's first character: blanks skipped, an empty field or row
// ended, a quoted or unquoted field begun.
void CsvReader::takeBeforeField(char c, CsvRow& row, bool& rowDone) {
  if (isSpace(c)) return;
  if (c == '\r' || c == '\n') {
    if (state_ == State::kFieldNotBegun) endField(row), rowDone = true;
    return;
  }
  if (state_ == State::kRowNotBegun) row.line = line_;
  if (c == separator_) endField(row);
  else if (c == kQuote) state_ = State::kQuoted;
  else state_ = State::kUnquoted, keep(c);
}

// After a quote in a quoted field: a second quote is a quote of the text,
// spaces may come before the separator or the line's end.
bool CsvReader::takeAfterQuote(char c, CsvRow& row, bool& rowDone) {
  const bool lineEnd = c == '\r' || c == '\n';
  if (c == kQuote && spaces_ == 0) {
    keep(kQuote);
    state_ = State::kQuoted;
  } else if (c == separator_ || lineEnd) {
    spaces_ = 0;
    endField(row);
    rowDone = lineEnd;
  } else if (isSpace(c)) {
    ++spaces_;
  } else {
    return fail(kBrokenQuoting);
  }
  return true;
}

// One character of the text; `rowDone` is set when it ends a record.
bool CsvReader::take(char c, CsvRow& row, bool& rowDone) {
  const bool lineEnd = c == '\r' || c == '\n';
  switch (state_) {
    case State::kRowNotBegun:
    case State::kFieldNotBegun: takeBeforeField(c, row, rowDone); break;
    case State::kUnquoted:
      if (c == kQuote) return fail(kBrokenQuoting);
      if (c == separator_ || lineEnd) {
        endField(row);
        rowDone = lineEnd;
        break;
      }
      keep(c);
      spaces_ = isSpace(c) ? spaces_ + 1 : 0;
      break;
    case State::kQuoted:
      if (c == kQuote) state_ = State::kQuoteInQuoted;
      else keep(c);
      break;
    case State::kQuoteInQuoted:
      if (!takeAfterQuote(c, row, rowDone)) return false;
      break;
  }
  if (rowDone) state_ = State::kRowNotBegun;
  return true;
}

// The next block of text; at the end of the text the last record ends (it
// needs no line end). False when next() has its answer in `result`: the last
// record, a fault or no more records.
bool CsvReader::refill(CsvRow& row, bool& result) {
  result = false;
  if (ended_) return false;
  if (!text_.next(block_)) {
    errorLine_ = line_;
    result = fail(text_.error());
    return false;
  }
  at_ = 0;
  if (!block_.empty()) return true;
  ended_ = true;
  if (state_ == State::kQuoted) {
    errorLine_ = row.line;
    result = fail("broken quoting: a quoted field of the record that begins here is never closed");
    return false;
  }
  result = state_ != State::kRowNotBegun;
  if (result) {
    spaces_ = state_ == State::kQuoteInQuoted ? 0 : spaces_;
    endField(row);
    state_ = State::kRowNotBegun;
  }
  return false;
}

// The text of a quoted field up to its next quote, in one piece.
void CsvReader::takeQuotedRun() {
  size_t quote = block_.find(kQuote, at_);
  if (quote == std::string_view::npos) quote = block_.size();
  const std::string_view piece = block_.substr(at_, quote - at_);
  const size_t room = kFieldBytesKept - std::min(kFieldBytesKept, field_.size());
  field_.append(piece.substr(0, room));
  fieldSize_ += piece.size();
  line_ += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
  at_ = quote;
}

bool CsvReader::next(CsvRow& row) {
  row = CsvRow{};
  if (!error_.empty()) return false;
  for (;;) {
    if (at_ == block_.size()) {
      bool result = false;
      if (!refill(row, result)) return result;
    }
    if (state_ == State::kQuoted) {
      takeQuotedRun();
      if (at_ == block_.size()) continue;
    }
    const char c = block_[at_++];
    bool rowDone = false;
    if (!take(c, row, rowDone)) {
      errorLine_ = line_;
      return false;
    }
    if (c == '\n') ++line_;
    if (rowDone) return true;
  }
}

}  // namespace tvx::addresses
