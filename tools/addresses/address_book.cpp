#include "tools/addresses/address_book.h"

#include "tools/addresses/csv_contacts.h"
#include "tools/addresses/csv_rows.h"
#include "tools/addresses/text_decoding.h"
#include "tools/addresses/vcard_contacts.h"

namespace tvx::addresses {
namespace {

constexpr std::string_view kCardStart = "BEGIN:VCARD";

// What the start of the text says: a vCard, or a CSV with this separator.
struct Kind {
  bool ok = true;
  std::string error;
  bool vcard = false;
  char separator = ',';
};

// Reads from the start only as far as the first record's end and the first
// text that is not white space (which vCards begin with BEGIN:VCARD).
Kind kindOf(ByteSource& source, Encoding encoding) {
  Kind kind;
  TextStream text(source, encoding);
  SeparatorCount separators;
  std::string start;  // the first characters after the white space
  std::string_view block;
  while (!separators.done() || start.size() < kCardStart.size()) {
    if (!text.next(block)) {
      kind.ok = false;
      kind.error = text.error();
      return kind;
    }
    if (block.empty()) break;
    separators.add(block);
    if (start.empty()) {
      const size_t first = block.find_first_not_of(" \t\r\n");
      if (first == std::string_view::npos) continue;
      block.remove_prefix(first);
    }
    start += block.substr(0, kCardStart.size() - std::min(kCardStart.size(), start.size()));
  }
  kind.vcard = looksLikeVcard(start);
  kind.separator = separators.separator();
  return kind;
}

}  // namespace

ReadResult readAddressBook(ByteSource& source, const std::string& columnsOption, const ContactSink& sink) {
  ReadResult result;
  const TextSurvey survey = surveyText(source);
  Kind kind;
  if (survey.ok) kind = kindOf(source, survey.encoding);
  if (!survey.ok || !kind.ok) {
    result.ok = false;
    result.errorLine = survey.errorLine;
    result.error = survey.ok ? kind.error : survey.error;
    return result;
  }
  if (kind.vcard) {
    // A vCard says the character set of each value itself: its values are
    // read from the bytes as written, not as the file was guessed to be.
    TextStream text(source, survey.encoding, survey.encoding == Encoding::kWindows1252);
    result = readVcardContacts(text, sink);
  } else {
    TextStream text(source, survey.encoding);
    result = readCsvContacts(text, kind.separator, columnsOption, sink);
  }
  if (result.ok) result.format += std::string(" (") + encodingName(survey.encoding) + ")";
  return result;
}

}  // namespace tvx::addresses
