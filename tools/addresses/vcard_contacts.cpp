#include "tools/addresses/vcard_contacts.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string trimmed(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(start, end - start + 1));
}

// The physical lines of a vCard text as its stream gives it: a line ends
// at CR LF, at CR or at LF. A line keeps up to kVcardLineBytesKept bytes.
class PhysicalLines {
 public:
  explicit PhysicalLines(TextStream& text) : text_(text) {}

  // The next line, its number and whether it was cut; false at the end or
  // when the text cannot be read (error() then says why).
  bool next(std::string& line, int& number, bool& cut) {
    line.clear();
    cut = false;
    bool begun = false;
    for (;;) {
      if (at_ == block_.size()) {
        if (ended_) return begun;
        if (!text_.next(block_)) {
          error_ = text_.error();
          ended_ = true;
          return false;
        }
        at_ = 0;
        ended_ = block_.empty();
        continue;
      }
      if (afterCr_ && block_[at_] == '\n') ++at_;
      afterCr_ = false;
      if (at_ == block_.size()) continue;
      if (!begun) number = ++number_;
      begun = true;
      size_t end = block_.find_first_of("\r\n", at_);
      if (end == std::string_view::npos) end = block_.size();
      const std::string_view piece = block_.substr(at_, end - at_);
      const size_t room = kVcardLineBytesKept - std::min(kVcardLineBytesKept, line.size());
      cut = cut || piece.size() > room;
      line.append(piece.substr(0, room));
      at_ = end;
      if (at_ < block_.size()) {
        afterCr_ = block_[at_++] == '\r';
        return true;
      }
    }
  }
  const std::string& error() const { return error_; }

 private:
  TextStream& text_;
  std::string_view block_;
  size_t at_ = 0;
  bool ended_ = false;
  bool afterCr_ = false;  // a CR ended the last line: an LF next belongs to it
  int number_ = 0;
  std::string error_;
};

constexpr size_t kVersionBytesKept = 16;
constexpr int kVersionsTold = 8;

struct Parameter {
  std::string key;    // upper case; "TYPE" for a bare 2.1 word
  std::string value;  // as written, quotes removed
};

struct Property {
  int line = 0;
  std::string name;  // upper case, without its group
  std::vector<Parameter> parameters;
  std::string rawValue;

  bool quotedPrintable() const {
    for (const Parameter& p : parameters) {
      std::string value = upper(p.value);
      if ((p.key == "ENCODING" || p.key == "TYPE") && value == "QUOTED-PRINTABLE") return true;
    }
    return false;
  }
  std::string charset() const {
    for (const Parameter& p : parameters)
      if (p.key == "CHARSET") return p.value;
    return "";
  }
  // The type words, upper case, from TYPE=a,b and the bare words of 2.1.
  std::vector<std::string> types() const {
    std::vector<std::string> words;
    for (const Parameter& p : parameters) {
      if (p.key != "TYPE") continue;
      size_t start = 0;
      std::string value = upper(p.value);
      while (start <= value.size()) {
        size_t comma = value.find(',', start);
        if (comma == std::string::npos) comma = value.size();
        words.push_back(value.substr(start, comma - start));
        start = comma + 1;
      }
    }
    return words;
  }
  int pref() const {
    for (const Parameter& p : parameters)
      if (p.key == "PREF") return std::max(1, std::atoi(p.value.c_str()));
    return 0;
  }
};

// The position of the first `wanted` outside double quotes, or npos.
size_t findOutsideQuotes(std::string_view text, char wanted, size_t from = 0) {
  bool quoted = false;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (!quoted && text[i] == wanted) return i;
  }
  return std::string_view::npos;
}

bool parseProperty(std::string_view line, Property& property) {
  size_t colon = findOutsideQuotes(line, ':');
  if (colon == std::string_view::npos) return false;
  std::string_view head = line.substr(0, colon);
  property.rawValue = std::string(line.substr(colon + 1));
  size_t semicolon = findOutsideQuotes(head, ';');
  std::string_view name = head.substr(0, semicolon);
  if (size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(dot + 1);
  property.name = upper(trimmed(name));
  while (semicolon != std::string_view::npos) {
    size_t next = findOutsideQuotes(head, ';', semicolon + 1);
    std::string_view piece = head.substr(semicolon + 1, next == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : next - semicolon - 1);
    Parameter parameter;
    size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      parameter.key = "TYPE";
      parameter.value = trimmed(piece);
    } else {
      parameter.key = upper(trimmed(piece.substr(0, equals)));
      parameter.value = trimmed(piece.substr(equals + 1));
    }
    std::string cleaned;
    for (char c : parameter.value)
      if (c != '"') cleaned.push_back(c);
    parameter.value = cleaned;
    property.parameters.push_back(parameter);
    semicolon = next;
  }
  return !property.name.empty();
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string decodeQuotedPrintable(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 < text.size() + 0 && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else if (i + 1 == text.size()) {
      // a soft line break left at the very end
    } else {
      out.push_back('=');
    }
  }
  return out;
}

// The value as UTF-8: quoted-printable undone, then its character set.
std::string decodedValue(const Property& property) {
  std::string bytes = property.quotedPrintable() ? decodeQuotedPrintable(property.rawValue)
                                                 : property.rawValue;
  std::string charset = property.charset();
  std::string utf8;
  if (!charset.empty() && charsetToUtf8(bytes, charset, utf8)) return utf8;
  return isValidUtf8(bytes) ? bytes : windows1252ToUtf8(bytes);
}

// Components split at unescaped ';', each into its values at unescaped ','
// (from 3.0 on, where a comma separates values), escapes undone.
std::vector<std::vector<std::string>> components(std::string_view value, bool commaSeparates) {
  std::vector<std::vector<std::string>> parts(1, std::vector<std::string>(1));
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\\' && i + 1 < value.size()) {
      char next = value[++i];
      parts.back().back().push_back(next == 'n' || next == 'N' ? '\n' : next);
    } else if (c == ';') {
      parts.emplace_back(1);
    } else if (c == ',' && commaSeparates) {
      parts.back().emplace_back();
    } else {
      parts.back().back().push_back(c);
    }
  }
  return parts;
}

std::string joined(const std::vector<std::string>& values, std::string_view separator) {
  std::string out;
  for (const std::string& value : values) {
    std::string part = trimmed(value);
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

std::string component(const std::vector<std::vector<std::string>>& parts, size_t index) {
  return index < parts.size() ? joined(parts[index], ", ") : "";
}

std::string singleText(const std::string& value, bool commaSeparates) {
  return component(components(value, commaSeparates), 0);
}

void addLines(std::vector<std::string>& lines, const std::vector<std::string>& values) {
  for (const std::string& value : values) {
    size_t start = 0;
    while (start <= value.size()) {
      size_t end = value.find('\n', start);
      if (end == std::string::npos) end = value.size();
      std::string line = trimmed(value.substr(start, end - start));
      if (!line.empty()) lines.push_back(line);
      start = end + 1;
    }
  }
}

PostalAddress addressOf(const Property& property, const std::string& value, bool commaSeparates) {
  const auto parts = components(value, commaSeparates);
  PostalAddress address;
  address.poBox = component(parts, 0);
  if (parts.size() > 2) addLines(address.streetLines, parts[2]);
  if (parts.size() > 1) addLines(address.streetLines, parts[1]);  // the apartment or suite after the street
  address.city = component(parts, 3);
  address.region = component(parts, 4);
  address.postcode = component(parts, 5);
  address.country = component(parts, 6);
  address.preference = property.pref();
  for (const std::string& type : property.types()) {
    if (type == "HOME") address.kind = AddressKind::kHome, address.kindKnown = true;
    else if (type == "WORK") address.kind = AddressKind::kWork, address.kindKnown = true;
    else if (type == "OTHER") address.kind = AddressKind::kOther, address.kindKnown = true;
    else if (type == "PREF" && address.preference == 0) address.preference = 1;
  }
  return address;
}

struct CardState {
  Contact contact;
  std::string version = "3.0";
  bool exported = false;
  bool organisationCard = false;  // KIND:org (4.0): the card is the organisation's own
  // For the program's own export: values exactly as written.
  std::string fullNameAsWritten;
  std::vector<std::vector<std::string>> addressAsWritten;
  std::optional<std::string> labelAsWritten;  // the first address's LABEL, escapes undone
};

// A parameter value with the caret escapes of RFC 6868 undone.
std::string caretDecoded(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '^' || i + 1 == value.size()) {
      out.push_back(value[i]);
      continue;
    }
    const char next = value[++i];
    if (next == 'n' || next == 'N') out.push_back('\n');
    else if (next == '\'') out.push_back('"');
    else if (next == '^') out.push_back('^');
    else out += std::string{'^', next};
  }
  return out;
}

// The first value with its escapes undone and nothing trimmed.
std::string rawText(const std::string& value) { return components(value, false).front().front(); }

bool isContactProperty(const std::string& name) {
  return name == "FN" || name == "N" || name == "ORG" || name == "ADR" || name == "X-TORVENIX-FILE";
}

// The value decoded, kept up to kVcardValueBytesKept bytes; a cut is told.
std::string keptValue(CardState& card, const Property& property) {
  std::string value = decodedValue(property);
  if (value.size() > kVcardValueBytesKept) {
    card.contact.notes.push_back(property.name + " holds " + std::to_string(value.size()) +
                                 " bytes; only its first " + std::to_string(kVcardValueBytesKept) +
                                 " were read");
    value.resize(completeLength(std::string_view(value).substr(0, kVcardValueBytesKept)));
  }
  return value;
}

void applyContactProperty(CardState& card, const Property& property) {
  const bool commaSeparates = card.version != "2.1";
  Contact& contact = card.contact;
  if (property.name == "ADR" && contact.addresses.size() == kVcardAddressesKept) {
    contact.notes.push_back("more than " + std::to_string(kVcardAddressesKept) +
                            " addresses; the rest were passed over");
  }
  if (property.name == "ADR" && contact.addresses.size() >= kVcardAddressesKept) return;
  const std::string value = keptValue(card, property);
  if (property.name == "FN") {
    contact.fullName = singleText(value, false);
    card.fullNameAsWritten = rawText(value);
  } else if (property.name == "N") {
    const auto parts = components(value, commaSeparates);
    contact.family = component(parts, 0);
    contact.given = component(parts, 1);
    contact.middle = component(parts, 2);
    contact.prefix = component(parts, 3);
    contact.suffix = component(parts, 4);
  } else if (property.name == "ORG") {
    contact.organisation = component(components(value, false), 0);
  } else if (property.name == "ADR") {
    contact.addresses.push_back(addressOf(property, value, commaSeparates));
    if (card.addressAsWritten.empty()) {
      card.addressAsWritten = components(value, false);
      for (const Parameter& parameter : property.parameters)
        if (parameter.key == "LABEL") card.labelAsWritten = caretDecoded(parameter.value);
    }
  } else if (property.name == "X-TORVENIX-FILE") {
    card.exported = true;
    contact.exported = ExportedEntry{};
    contact.exported->fileName = rawText(value);
  }
}

void applyProperty(CardState& card, const Property& property) {
  if (property.name == "VERSION") {
    card.version = trimmed(property.rawValue).substr(0, kVersionBytesKept);
  } else if (property.name == "KIND") {
    card.organisationCard = upper(trimmed(property.rawValue)) == "ORG";
  } else if (isContactProperty(property.name)) {
    applyContactProperty(card, property);
  }
}

// The program's own export: FN is line 1, the address's extended, street,
// locality and country parts are lines 2 to 5, each exactly as written.
void finishExported(CardState& card) {
  if (!card.exported) return;
  ExportedEntry& entry = *card.contact.exported;
  card.contact.addresses.clear();
  if (card.labelAsWritten) {
    // The five lines as the export wrote them, one to a line of the label.
    size_t start = 0;
    for (size_t i = 0; i < entry.lines.size() && start <= card.labelAsWritten->size(); ++i) {
      size_t end = card.labelAsWritten->find('\n', start);
      if (end == std::string::npos || i + 1 == entry.lines.size()) end = card.labelAsWritten->size();
      entry.lines[i] = card.labelAsWritten->substr(start, end - start);
      start = end + 1;
    }
    return;
  }
  // An export of an earlier release: the lines as parts of the address.
  entry.lines[0] = card.fullNameAsWritten;
  const auto& parts = card.addressAsWritten;
  auto part = [&](size_t index) {
    return index < parts.size() && !parts[index].empty() ? parts[index][0] : "";
  };
  entry.lines[1] = part(1);
  entry.lines[2] = part(2);
  entry.lines[3] = part(3);
  entry.lines[4] = part(6);
  card.contact.addresses.clear();
}

// Logical lines: a physical line and its folded continuations (2.1 keeps
// the fold's space), and a quoted-printable value ending in '=' going on on
// the next line. Whether a value is quoted-printable is read once from the
// property's name and parameters, so each line costs what its bytes do.
class LogicalLines {
 public:
  explicit LogicalLines(TextStream& text) : physical_(text) {}

  bool next(std::string& logical, int& number, bool& cut, bool keepFoldSpace) {
    if (!hasPending_ && !readPending()) return false;
    logical.swap(pending_);
    number = pendingNumber_;
    cut = pendingCut_;
    hasPending_ = false;
    Head head;
    head.scan(logical, 0);
    bool softBreak = endsInSoftBreak(logical, head);
    while (readPending()) {
      const bool folded = !pending_.empty() && (pending_[0] == ' ' || pending_[0] == '\t');
      if (!folded && !softBreak) break;
      if (softBreak && !folded) logical.pop_back();
      const size_t from = logical.size();
      const std::string_view added = folded && !keepFoldSpace ? std::string_view(pending_).substr(1)
                                                              : pending_;
      const size_t room = kVcardLineBytesKept - std::min(kVcardLineBytesKept, logical.size());
      cut = cut || pendingCut_ || added.size() > room;
      logical.append(added.substr(0, room));
      head.scan(logical, from);
      softBreak = endsInSoftBreak(pending_, head);
      hasPending_ = false;
    }
    return true;
  }
  const std::string& error() const { return physical_.error(); }

 private:
  // Where the property's name and parameters end, found as the line grows.
  struct Head {
    bool quoted = false;
    size_t colon = std::string::npos;
    bool quotedPrintable = false;
    void scan(const std::string& line, size_t from) {
      for (size_t i = from; i < line.size() && colon == std::string::npos; ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (!quoted && line[i] == ':') colon = i;
      }
      if (colon != std::string::npos && from <= colon)
        quotedPrintable = upper(std::string_view(line).substr(0, colon)).find("QUOTED-PRINTABLE") !=
                          std::string::npos;
    }
  };
  static bool endsInSoftBreak(const std::string& last, const Head& head) {
    return head.quotedPrintable && !last.empty() && last.back() == '=';
  }
  bool readPending() {
    if (hasPending_) return true;
    hasPending_ = physical_.next(pending_, pendingNumber_, pendingCut_);
    return hasPending_;
  }

  PhysicalLines physical_;
  std::string pending_;
  bool hasPending_ = false;
  int pendingNumber_ = 0;
  bool pendingCut_ = false;
};

// The versions of the cards read, each once, in the order first met; a few
// at most, for the summary.
void addVersion(std::string& seen, int& count, const std::string& version) {
  if (count >= kVersionsTold || seen.find(version) != std::string::npos) return;
  seen += (seen.empty() ? "" : ", ") + version;
  ++count;
}

// BEGIN:VCARD or END:VCARD, as `mark` says.
bool isCardMark(bool parsed, const Property& property, std::string_view mark) {
  return parsed && property.name == mark && upper(trimmed(property.rawValue)) == "VCARD";
}

// A card at its END: what the card says of itself completed, its version
// counted for the summary.
void closeCard(CardState& card, std::string& versions, int& versionCount) {
  finishExported(card);
  if (card.organisationCard && card.contact.organisation.empty())
    card.contact.organisation = card.contact.fullName;
  addVersion(versions, versionCount, card.version);
}

// A property of the contact that was longer than is read, told.
void noteCutProperty(CardState& card, const Property& property) {
  if (!isContactProperty(property.name)) return;
  card.contact.notes.push_back(property.name + " is longer than " + std::to_string(kVcardLineBytesKept) +
                               " bytes; only its first " + std::to_string(kVcardLineBytesKept) +
                               " were read");
}

}  // namespace

bool looksLikeVcard(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  return upper(text.substr(start, 11)) == "BEGIN:VCARD";
}

ReadResult readVcardContacts(TextStream& text, const ContactSink& sink) {
  ReadResult result;
  result.format = "vCard";
  LogicalLines lines(text);
  CardState card;
  int cardLine = 0;  // where the open card began; 0 outside a card
  int nestedDepth = 0;  // cards inside the open one, skipped
  std::string versions;
  int versionCount = 0;

  auto fail = [&](int line, std::string message) {
    result.ok = false;
    result.errorLine = line;
    result.error = std::move(message);
    return result;
  };

  std::string logical;
  int number = 0;
  bool cut = false;
  while (lines.next(logical, number, cut, card.version == "2.1")) {
    if (logical.find_first_not_of(" \t") == std::string::npos) continue;
    Property property;
    property.line = number;
    const bool parsed = parseProperty(logical, property);
    const bool begin = isCardMark(parsed, property, "BEGIN");
    const bool end = isCardMark(parsed, property, "END");
    if (cardLine == 0) {
      if (!begin) return fail(number, "text outside a card: every card begins with BEGIN:VCARD");
      cardLine = number;
      card = CardState{};
      card.contact.line = number;
      continue;
    }
    if (begin) {
      ++nestedDepth;
      continue;
    }
    if (end) {
      if (nestedDepth > 0) {
        --nestedDepth;
        continue;
      }
      closeCard(card, versions, versionCount);
      ++result.contacts;
      cardLine = 0;
      if (sink && !sink(card.contact)) return result;
      continue;
    }
    if (nestedDepth > 0 || !parsed) continue;  // a nested card, or a 2.1 base64 data line
    if (cut) noteCutProperty(card, property);
    applyProperty(card, property);
  }
  if (!lines.error().empty()) return fail(number, lines.error());
  if (cardLine != 0) return fail(cardLine, "the card that begins here has no END:VCARD");
  if (result.contacts == 0) return fail(0, "the file holds no cards");
  result.format = "vCard " + versions;
  return result;
}

}  // namespace tvx::addresses
