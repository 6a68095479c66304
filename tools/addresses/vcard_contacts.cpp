#include "tools/addresses/vcard_contacts.h"

#include <cctype>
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

struct PhysicalLine {
  std::string_view text;
  int number;
};

std::vector<PhysicalLine> physicalLines(std::string_view text) {
  std::vector<PhysicalLine> lines;
  size_t at = 0;
  int number = 1;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back({text.substr(at, end - at), number++});
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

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

std::string singleText(const Property& property, bool commaSeparates) {
  return component(components(decodedValue(property), commaSeparates), 0);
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

PostalAddress addressOf(const Property& property, bool commaSeparates) {
  const auto parts = components(decodedValue(property), commaSeparates);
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
};

// The first value with its escapes undone and nothing trimmed.
std::string rawText(const Property& property) {
  const auto parts = components(decodedValue(property), false);
  return parts.front().front();
}

void applyProperty(CardState& card, const Property& property) {
  const bool commaSeparates = card.version != "2.1";
  Contact& contact = card.contact;
  if (property.name == "VERSION") {
    card.version = trimmed(property.rawValue);
  } else if (property.name == "FN") {
    contact.fullName = singleText(property, false);
    card.fullNameAsWritten = rawText(property);
  } else if (property.name == "N") {
    const auto parts = components(decodedValue(property), commaSeparates);
    contact.family = component(parts, 0);
    contact.given = component(parts, 1);
    contact.middle = component(parts, 2);
    contact.prefix = component(parts, 3);
    contact.suffix = component(parts, 4);
  } else if (property.name == "ORG") {
    contact.organisation = component(components(decodedValue(property), false), 0);
  } else if (property.name == "ADR") {
    contact.addresses.push_back(addressOf(property, commaSeparates));
    if (card.addressAsWritten.empty()) card.addressAsWritten = components(decodedValue(property), false);
  } else if (property.name == "KIND") {
    card.organisationCard = upper(trimmed(property.rawValue)) == "ORG";
  } else if (property.name == "X-TORVENIX-FILE") {
    card.exported = true;
    contact.exported = ExportedEntry{};
    contact.exported->fileName = rawText(property);
  }
}

// The program's own export: FN is line 1, the address's extended, street,
// locality and country parts are lines 2 to 5, each exactly as written.
void finishExported(CardState& card) {
  if (!card.exported) return;
  ExportedEntry& entry = *card.contact.exported;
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

// One logical line from line `i` on: the physical line and its folded
// continuations (2.1 keeps the fold's space), and a quoted-printable value
// ending in '=' going on on the next line. `i` moves past what it took.
std::string logicalLine(const std::vector<PhysicalLine>& lines, size_t& i, bool keepFoldSpace) {
  std::string logical(lines[i].text);
  ++i;
  while (i < lines.size()) {
    const std::string_view next = lines[i].text;
    if (!next.empty() && (next[0] == ' ' || next[0] == '\t')) {
      logical += keepFoldSpace ? next : next.substr(1);
    } else if (!logical.empty() && logical.back() == '=' &&
               upper(logical).find("QUOTED-PRINTABLE") != std::string::npos &&
               findOutsideQuotes(logical, ':') != std::string::npos) {
      logical.pop_back();
      logical += next;
    } else {
      break;
    }
    ++i;
  }
  return logical;
}

// The versions of the cards read, each once, in the order first met.
std::string versionList(const std::vector<std::string>& versions) {
  std::string seen;
  for (const std::string& version : versions)
    if (seen.find(version) == std::string::npos) seen += (seen.empty() ? "" : ", ") + version;
  return seen;
}

}  // namespace

bool looksLikeVcard(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  return upper(text.substr(start, 11)) == "BEGIN:VCARD";
}

ReadResult readVcardContacts(std::string_view text) {
  ReadResult result;
  result.format = "vCard";
  const std::vector<PhysicalLine> lines = physicalLines(text);
  CardState card;
  int cardLine = 0;  // where the open card began; 0 outside a card
  int nestedDepth = 0;  // cards inside the open one, skipped
  std::vector<std::string> versions;

  auto fail = [&](int line, std::string message) {
    result.ok = false;
    result.errorLine = line;
    result.error = std::move(message);
    result.contacts.clear();
    return result;
  };

  size_t i = 0;
  while (i < lines.size()) {
    const int number = lines[i].number;
    const std::string logical = logicalLine(lines, i, card.version == "2.1");
    if (trimmed(logical).empty()) continue;
    Property property;
    property.line = number;
    const bool parsed = parseProperty(logical, property);
    const bool begin = parsed && property.name == "BEGIN" && upper(trimmed(property.rawValue)) == "VCARD";
    const bool end = parsed && property.name == "END" && upper(trimmed(property.rawValue)) == "VCARD";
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
      finishExported(card);
      if (card.organisationCard && card.contact.organisation.empty())
        card.contact.organisation = card.contact.fullName;
      result.contacts.push_back(std::move(card.contact));
      versions.push_back(card.version);
      cardLine = 0;
      continue;
    }
    if (nestedDepth > 0 || !parsed) continue;  // a nested card, or a 2.1 base64 data line
    applyProperty(card, property);
  }
  if (cardLine != 0) return fail(cardLine, "the card that begins here has no END:VCARD");
  if (result.contacts.empty()) return fail(0, "the file holds no cards");
  result.format = "vCard " + versionList(versions);
  return result;
}

}  // namespace tvx::addresses
