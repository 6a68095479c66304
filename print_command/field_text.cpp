/*
 * Turns raw text into the CP437 contents of fields, or into a message saying why it does not fit.
 * UTF-8 goes through fieldText, which converts it and hands the result to fieldTextFromCp437, so
 * both encodings meet the same checks there. textLines cuts a whole text into lines, and
 * fillFields sends a list of lines one by one through the check for their encoding.
 */
#include "print_command/field_text.h"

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
  // Trimmed only after the control check, so a leading tab is an error and not a blank to drop.
  // The width counts what is left: "  abc " fits a field of 3.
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
  // Looked for here because the next check would call kUnknown (26, below 32) a control character.
  if (text.find(kUnknown) != std::string::npos) {
    error = "'" + utf8 + "' holds a character the PC character set does not have";
    return std::nullopt;
  }
  return fieldTextFromCp437(text, width, error);
}

std::optional<std::vector<std::string>> textLines(std::string_view text) {
  if (text.size() > kLongestLinesText) return std::nullopt;
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // A last line without LF takes all the rest. "a\n\nb\n\n" gives "a", "", "b" and "", and the
    // loop below drops the last one.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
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
