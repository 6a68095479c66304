#pragma once
// Text from the command line, standard input or a file, taken as the input
// screens take typed text: PC characters only, no control codes, outer
// blanks dropped, at most the field's width.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// The CP437 text of a field typed as `utf8`; nothing, with `error` set,
// when the field could not hold it.
std::optional<std::string> fieldText(const std::string& utf8, size_t width, std::string& error);

// The same for text already in CP437 (a line of an entry file).
std::optional<std::string> fieldTextFromCp437(const std::string& cp437, size_t width, std::string& error);

// The most a text of lines for a label or envelope is read to: far more than
// eight lines of thirty characters, far less than an endless input.
inline constexpr size_t kLongestLinesText = 64 * 1024;

// The lines of a text (LF or CR LF ends a line), without the empty lines at
// its end; nothing when the text is longer than kLongestLinesText bytes.
std::optional<std::vector<std::string>> textLines(std::string_view text);

// Fills `fields` from `lines` (UTF-8, or CP437 with `cp437`), each checked
// for a field of `width`; more lines than fields is an error. `what` names
// the lines in messages ("line", "addressee line").
bool fillFields(const std::vector<std::string>& lines, size_t width, bool cp437, const std::string& what,
                std::vector<std::string>& fields, std::string& error);

}  // namespace tvx
