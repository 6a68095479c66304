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

// One character of the text; `rowDone` is set when it ends a record.
bool CsvReader::take(char c, CsvRow& row, bool& rowDone) {
  const bool lineEnd = c == '\r' || c == '\n';
  switch (state_) {
    case State::kRowNotBegun:
    case State::kFieldNotBegun:
      if (isSpace(c)) break;
      if (lineEnd) {
        if (state_ == State::kFieldNotBegun) endField(row), rowDone = true;
        break;
      }
      if (state_ == State::kRowNotBegun) row.line = line_;
      if (c == separator_) endField(row);
      else if (c == kQuote) state_ = State::kQuoted;
      else state_ = State::kUnquoted, keep(c);
      break;
    case State::kUnquoted:
      if (c == kQuote)
        return fail(
            "broken quoting: a double quote inside a field that does not begin with one, " "or text after a field's closing quote");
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
      // After a quote in a quoted field: a second quote is a quote of the
      // text, spaces may come before the separator or the line's end.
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
        return fail(
            "broken quoting: a double quote inside a field that does not begin with one, " "or text after a field's closing quote");
      }
      break;
  }
  if (rowDone) state_ = State::kRowNotBegun;
  return true;
}

bool CsvReader::next(CsvRow& row) {
  row = CsvRow{};
  if (!error_.empty()) return false;
  for (;;) {
    if (at_ == block_.size()) {
      if (ended_) return false;
      if (!text_.next(block_)) {
        errorLine_ = line_;
        return fail(text_.error());
      }
      at_ = 0;
      if (block_.empty()) {
        ended_ = true;
        // The last record needs no line end.
        if (state_ == State::kQuoted) {
          errorLine_ = row.line;
          return fail("broken quoting: a quoted field of the record that begins here is never closed");
        }
        if (state_ == State::kRowNotBegun) return false;
        spaces_ = state_ == State::kQuoteInQuoted ? 0 : spaces_;
        endField(row);
        state_ = State::kRowNotBegun;
        return true;
      }
    }
    if (state_ == State::kQuoted) {
      // The text of a quoted field up to its next quote, in one piece.
      size_t quote = block_.find(kQuote, at_);
      if (quote == std::string_view::npos) quote = block_.size();
      const std::string_view piece = block_.substr(at_, quote - at_);
      const size_t room = kFieldBytesKept - std::min(kFieldBytesKept, field_.size());
      field_.append(piece.substr(0, room));
      fieldSize_ += piece.size();
      line_ += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
      at_ = quote;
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
