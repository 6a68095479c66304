#include "print_command/field_text.h"

#include <sstream>

#include "platform/cp437.h"

namespace tvx {
namespace {

constexpr char kBlank = ' ';
constexpr int kFirstPrintable = 32;
constexpr int kDelete = 127;
constexpr char kUnknown = '\x1a';  // stands in for a character CP437 lacks while it is checked

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlank);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

std::optional<std::string> fieldTextFromCp437(const std::string& cp437, size_t width, std::string& error) {
  for (char c : cp437) {
    const int code = static_cast<unsigned char>(c);
    if (code < kFirstPrintable || code == kDelete) {
      error = "'" + cp437::toUtf8(cp437) + "' holds a control character";
      return std::nullopt;
    }
  }
  std::string text = trimmed(cp437);
  if (text.size() > width) {
    error = "'" + cp437::toUtf8(text) + "' is " + std::to_string(text.size()) +
            " characters; the field holds " + std::to_string(width);
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> fieldText(const std::string& utf8, size_t width, std::string& error) {
  const std::string text = cp437::fromUtf8(utf8, kUnknown);
  if (text.find(kUnknown) != std::string::npos) {
    error = "'" + utf8 + "' holds a character the PC character set does not have";
    return std::nullopt;
  }
  return fieldTextFromCp437(text, width, error);
}

std::optional<std::vector<std::string>> readTextLines(std::istream& input) {
  std::string text(kLongestLinesText + 1, '\0');
  input.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(input.gcount()));
  if (text.size() > kLongestLinesText) return std::nullopt;
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

bool fillFields(const std::vector<std::string>& lines, size_t width, bool cp437, const std::string& what,
                std::vector<std::string>& fields, std::string& error) {
  if (lines.size() > fields.size()) {
    error = std::to_string(lines.size()) + " " + what + "s given; there are " + std::to_string(fields.size());
    return false;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string reason;
    const std::optional<std::string> text = cp437 ? fieldTextFromCp437(lines[i], width, reason)
                                                  : fieldText(lines[i], width, reason);
    if (!text) {
      error = what + " " + std::to_string(i + 1) + ": " + reason;
      return false;
    }
    fields[i] = *text;
  }
  return true;
}

}  // namespace tvx
