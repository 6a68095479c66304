// A field table as the kit's text rows (six integers and a quoted
// restriction per field, " 7, 6, 44, 30, 112, 99, \"\"", then the end row
// " 9999") or as the features' FieldRow tables, turned into the two lists a
// screen is defined from.
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "kit/input/input_kit.h"

namespace tvx {

namespace {

constexpr int kIntegersPerRow = 6;

std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool readInteger(const std::string& text, int& value) {
  const std::string digits = trim(text);
  if (digits.empty()) return false;
  const char* end = digits.data() + digits.size();
  const auto result = std::from_chars(digits.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// A quoted text; a doubled quote inside stands for one quote.
bool readQuoted(const std::string& text, std::string& value) {
  const std::string quoted = trim(text);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  value.clear();
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '"') {
      if (i + 2 < quoted.size() && quoted[i + 1] == '"') {
        value += '"';
        ++i;
        continue;
      }
      return false;
    }
    value += quoted[i];
  }
  return true;
}

// One field row: six integers, then the restriction (which may hold commas).
bool readFieldRow(const std::string& row, std::vector<int>& integers, std::string& restriction) {
  integers.clear();
  size_t at = 0;
  for (int i = 0; i < kIntegersPerRow; ++i) {
    const size_t comma = row.find(',', at);
    if (comma == std::string::npos) return false;
    int value = 0;
    if (!readInteger(row.substr(at, comma - at), value)) return false;
    integers.push_back(value);
    at = comma + 1;
  }
  return readQuoted(row.substr(at), restriction);
}

}  // namespace

bool parseFieldRows(const std::vector<std::string>& rows, std::vector<int>& definitions,
                    std::vector<std::string>& restrictions, int* badRow) {
  definitions.clear();
  restrictions.clear();
  auto fail = [&](size_t index) {
    if (badRow != nullptr) *badRow = static_cast<int>(index);
    return false;
  };
  for (size_t index = 0; index < rows.size(); ++index) {
    int end = 0;
    if (readInteger(rows[index], end) && end == InputKit::kFieldEnd) {
      definitions.push_back(end);
      return true;
    }
    std::vector<int> integers;
    std::string restriction;
    if (!readFieldRow(rows[index], integers, restriction)) return fail(index);
    definitions.insert(definitions.end(), integers.begin(), integers.end());
    restrictions.push_back(restriction);
  }
  return fail(rows.size());  // no end row
}

int defineScreen(InputKit& input, int screen, std::span<const FieldRow> rows, const std::string& exitString,
                 int activeColour) {
  std::vector<int> definitions;
  std::vector<std::string> restrictions;
  for (const FieldRow& field : rows) {
    definitions.insert(definitions.end(),
                       {field.code, field.row, field.column, field.width, field.colour, field.spare});
    restrictions.emplace_back(field.allowed);
  }
  definitions.push_back(InputKit::kFieldEnd);
  int widthOrError = 80;
  input.DEFSCREEN(screen, widthOrError, exitString, definitions, restrictions, activeColour);
  return widthOrError == 80 ? 0 : widthOrError;
}

}  // namespace tvx
