/*
 * Turns the records of a separated text into contacts and passes each to the sink as soon as it is
 * built. The first record settles a column map, by its headings or by the columns option, and
 * contactOf then pairs every field with the map entry at the same index. Contacts are not
 * collected here: the result holds only their count, the format, the notes and the first fault. A
 * sink that returns false ends the reading early without making it a failure.
 */
#include "tools/addresses/csv_contacts.h"

#include <cctype>
#include <map>

#include "tools/addresses/column_map.h"
#include "tools/addresses/csv_rows.h"

namespace tvx::addresses {
namespace {

std::string trimmed(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

// A street field may hold several lines (Google, Outlook); each is a line.
void addStreetLines(PostalAddress& address, const std::string& value) {
  // The bound is <= because the last piece has no line break: its end is value.size(), so start
  // becomes size + 1 and the loop stops. Blank lines are dropped, and trimming takes off the \r of
  // a \r\n pair.
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find('\n', start);
    if (end == std::string::npos) end = value.size();
    std::string line = trimmed(value.substr(start, end - start));
    if (!line.empty()) address.streetLines.push_back(line);
    start = end + 1;
  }
}

// A leading "* " marks the preferred address and is cut off before the comparison: "* Work" gives
// preference 1 and kWork. A label other than home or work becomes kOther; an empty one leaves the
// kind the column heading gave.
void applyAddressType(PostalAddress& address, std::string value) {
  if (value.substr(0, 2) == "* ") {
    address.preference = 1;
    value = value.substr(2);
  }
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (value == "home") address.kind = AddressKind::kHome, address.kindKnown = true;
  else if (value == "work") address.kind = AddressKind::kWork, address.kindKnown = true;
  else if (!value.empty()) address.kind = AddressKind::kOther, address.kindKnown = true;
}

// Points into the contact, so the caller can write the part in place. Null means the column is no
// name part and is to be tried as an address part.
std::string* nameField(Contact& contact, Field field) {
  switch (field) {
    case Field::kFullName: return &contact.fullName;
    case Field::kPrefix: return &contact.prefix;
    case Field::kGiven: return &contact.given;
    case Field::kMiddle: return &contact.middle;
    case Field::kFamily: return &contact.family;
    case Field::kSuffix: return &contact.suffix;
    case Field::kOrganisation: return &contact.organisation;
    default: return nullptr;
  }
}

std::string* exportedLine(ExportedEntry& entry, Field field) {
  switch (field) {
    case Field::kFileName: return &entry.fileName;
    case Field::kLine1: return &entry.lines[0];
    case Field::kLine2: return &entry.lines[1];
    case Field::kLine3: return &entry.lines[2];
    case Field::kLine4: return &entry.lines[3];
    case Field::kLine5: return &entry.lines[4];
    default: return nullptr;
  }
}

// What the reading cut of the fields that mean something.
void noteCuts(Contact& contact, const CsvRow& row, const ColumnMap& map,
              const std::vector<std::string>& headers) {
  for (const CutField& cut : row.cut) {
    // A record may have more fields than the map has columns, so the index is checked before it is
    // used.
    if (cut.index >= map.columns.size() || map.columns[cut.index].field == Field::kNone) continue;
    // Without a heading the column is named by number, counted from 1: index 2 is told as "column
    // 3".
    const std::string column = map.headerRow && cut.index < headers.size()
                                   ? "the column \"" + headers[cut.index] + "\""
                                   : "column " + std::to_string(cut.index + 1);
    contact.notes.push_back(column + " holds " + std::to_string(cut.size) + " bytes; only its first " +
                            std::to_string(kFieldBytesKept) + " were read");
  }
}

// One column's value into the address it belongs to. Two columns of one
// part ("Home Postal Code", "Home Zip"): an empty one takes nothing from the
// other.
void addToAddress(PostalAddress& address, Field field, const std::string& raw) {
  const std::string value = trimmed(raw);
  if (value.empty()) return;
  switch (field) {
    // The street columns add to one list, in column order. For the parts below, a later column
    // that is not empty replaces the earlier value.
    case Field::kStreet:
    case Field::kStreet2:
    case Field::kStreet3: addStreetLines(address, raw); break;
    case Field::kPoBox: address.poBox = value; break;
    case Field::kCity: address.city = value; break;
    case Field::kRegion: address.region = value; break;
    case Field::kPostcode: address.postcode = value; break;
    case Field::kCountry: address.country = value; break;
    case Field::kAddressType: applyAddressType(address, value); break;
    default: break;
  }
}

Contact contactOf(const CsvRow& row, const ColumnMap& map, const std::vector<std::string>& headers) {
  Contact contact;
  contact.line = row.line;
  // Comes before the split below, so that cuts in a line of the program's own export are told too.
  noteCuts(contact, row, map, headers);
  if (map.exported) {
    // The program's own lines go back exactly as they were written.
    ExportedEntry entry;
    // Stops at the shorter of record and map: missing fields leave their lines as they were,
    // surplus ones are passed over.
    for (size_t i = 0; i < row.fields.size() && i < map.columns.size(); ++i)
      if (std::string* target = exportedLine(entry, map.columns[i].field)) *target = row.fields[i];
    contact.exported = entry;
    return contact;
  }
  std::map<std::string, PostalAddress> slots;  // ordered by slot name: stable
  // The map iterates by slot name, so this list keeps the order in which the slots first appear
  // among the columns. The addresses come out in that order.
  std::vector<std::string> order;
  for (size_t i = 0; i < row.fields.size() && i < map.columns.size(); ++i) {
    const ColumnMeaning& meaning = map.columns[i];
    const std::string& raw = row.fields[i];
    if (meaning.field == Field::kNone) continue;
    if (std::string* target = nameField(contact, meaning.field)) {
      std::string value = trimmed(raw);
      // Several columns of one name part are joined with a space: "Anna" and "Maria" give "Anna
      // Maria".
      if (!value.empty()) *target = target->empty() ? value : *target + " " + value;
      continue;
    }
    if (meaning.slot.empty()) continue;
    auto [it, added] = slots.try_emplace(meaning.slot);
    // Only the first column of a slot sets the kind from its heading. Doing so for later columns
    // would undo what an address type column had already set.
    if (added) {
      order.push_back(meaning.slot);
      it->second.kind = meaning.kind;
      it->second.kindKnown = meaning.kindKnown;
    }
    addToAddress(it->second, meaning.field, raw);
  }
  for (const std::string& slot : order)
    if (!slots[slot].empty()) contact.addresses.push_back(slots[slot]);
  return contact;
}

std::string separatorName(char separator) {
  switch (separator) {
    case ';': return "semicolons";
    case '\t': return "tabs";
    default: return "commas";
  }
}

// Every column that looks like part of an address but is not read, with the
// --columns list that would read them all.
void noteUnreadColumns(ReadResult& result, const CsvRow& headerRow, const ColumnMap& map,
                       const std::string& columnsOption) {
  const std::vector<UnreadColumn> unread = unreadAddressColumns(headerRow.fields, map, columnsOption);
  if (unread.empty()) return;
  // Begins with the user's own option, so the suggested list can replace it whole: "A=x" and an
  // unread column B to be read as y give "A=x,B=y".
  std::string items = columnsOption;
  for (const UnreadColumn& column : unread) {
    result.notes.emplace_back(headerRow.line,
                              "column \"" + column.header +
                                  "\" looks like part of an address but is not read; read it as " +
                                  column.field);
    items += (items.empty() ? "" : ",") + column.header + "=" + column.field;
  }
  result.notes.emplace_back(headerRow.line, "to read " + std::string(unread.size() == 1 ? "it" : "them") +
                                                ": --columns \"" + items + "\"");
}

}  // namespace

// An empty sink is allowed; the contacts are then only counted.
ReadResult readCsvContacts(TextStream& text, char separator, const std::string& columnsOption,
                           const ContactSink& sink) {
  ReadResult result;
  CsvReader reader(text, separator);
  // Returns a copy of the result as it stands, so the notes and the count gathered before a fault
  // stay in it.
  auto fail = [&](int line, std::string message) {
    result.ok = false;
    result.errorLine = line;
    result.error = std::move(message);
    return result;
  };
  CsvRow first;
  if (!reader.next(first)) {
    // next() is false both at the end and at a fault, so ok() is asked first; otherwise a broken
    // file would be told as an empty one.
    if (!reader.ok()) return fail(reader.errorLine(), reader.error());
    return fail(0, "the file holds no records");
  }
  ColumnMap map = mapHeaderRow(first.fields);
  if (!columnsOption.empty()) {
    std::string error;
    if (!applyColumnsOption(columnsOption, first.fields, map, error)) return fail(0, error);
  }
  // Checked after the option is applied, since the option can name columns whose headings mean
  // nothing to the map.
  if (!mapsAnyContactField(map))
    return fail(first.line,
                "no column of the header row is a name or an address part; name them with --columns");
  result.format = "CSV with " + separatorName(separator) + ", " + map.source;
  noteUnreadColumns(result, first, map, columnsOption);
  const std::vector<std::string> headers = map.headerRow ? first.fields : std::vector<std::string>{};
  CsvRow row;
  bool more = true;
  // Without a header row the first record is a contact itself. The reader has already moved past
  // it, so it is handled here or lost.
  if (!map.headerRow) {
    Contact contact = contactOf(first, map, headers);
    ++result.contacts;
    more = !sink || sink(contact);
  }
  while (more && reader.next(row)) {
    Contact contact = contactOf(row, map, headers);
    ++result.contacts;
    more = !sink || sink(contact);
  }
  // The contacts before the fault have already gone to the sink, so a caller must look at ok
  // before relying on them.
  if (!reader.ok()) return fail(reader.errorLine(), reader.error());
  if (map.headerRow && result.contacts == 0)
    return fail(first.line, "the file holds no records below its header row");
  return result;
}

}  // namespace tvx::addresses
