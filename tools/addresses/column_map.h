#pragma once
// What each column of a CSV address list holds: recognised from the header
// row by the column names that Google Contacts, Outlook (English and German),
// Thunderbird, Apple Contacts (English and German) and plain hand-made sheets use, or named by hand with
// --columns.
#include <string>
#include <string_view>
#include <vector>

#include "tools/addresses/contact.h"

namespace tvx::addresses {

// clang-format off
enum class Field {
  kNone,
  kFullName, kPrefix, kGiven, kMiddle, kFamily, kSuffix, kOrganisation,
  kStreet, kStreet2, kStreet3, kPoBox, kCity, kRegion, kPostcode, kCountry,
  kAddressType,  // "Home", "Work", "* Home" (the starred one is preferred)
  kFileName, kLine1, kLine2, kLine3, kLine4, kLine5,  // this program's own export
};
// clang-format on

// One column's meaning. Address fields belong to an address slot: the
// address kind ("home", "work", "other"), or a numbered address of a Google
// export whose kind its type column tells.
struct ColumnMeaning {
  Field field = Field::kNone;
  std::string slot;  // "" for the parts of a name
  AddressKind kind = AddressKind::kOther;
  bool kindKnown = false;
};

struct ColumnMap {
  std::vector<ColumnMeaning> columns;
  bool headerRow = true;      // the first record names the columns
  std::string source;         // "Google Contacts", "Outlook", ... for the summary
  bool exported = false;      // this program's own export
};

// The meaning of one header text; Field::kNone when it is not known.
ColumnMeaning meaningOfHeader(std::string_view header);

// The map of a header row. The source is told by columns that only one
// exporter writes.
ColumnMap mapHeaderRow(const std::vector<std::string>& headers);

// --columns: either a list of field names by position ("name,street,city"),
// which makes every record a contact, or a list of HEADER=FIELD pairs that
// name columns of the header row beyond or instead of the recognised ones.
// Field names: name given middle family prefix suffix organisation street
// street2 street3 pobox city region postcode country, "-" or "" to ignore a
// column; address fields may be written home-FIELD, work-FIELD or
// other-FIELD. Returns false with `error` set for a list that cannot be used.
bool applyColumnsOption(std::string_view option, const std::vector<std::string>& firstRow, ColumnMap& map,
                        std::string& error);

// Whether every field a --columns list names is known; false with `error`
// set for the first that is not.
bool checkColumnsOption(std::string_view option, std::string& error);

// The field names --columns takes, for the help text.
std::string columnFieldNames();

// A column of the header row that looks like part of an address (street,
// city, zip, postcode, PLZ, Ort, Straße ...) but that no field is read
// from, with the --columns field that would read it ("home-postcode").
struct UnreadColumn {
  std::string header;  // as the header row writes it
  std::string field;
};
// Columns that `columnsOption` names (even to ignore them) are not told.
std::vector<UnreadColumn> unreadAddressColumns(const std::vector<std::string>& headers, const ColumnMap& map,
                                               std::string_view columnsOption);

// True when the map finds a name or an address part in some column.
bool mapsAnyContactField(const ColumnMap& map);

}  // namespace tvx::addresses
