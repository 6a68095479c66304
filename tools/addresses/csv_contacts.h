#pragma once
// Contacts from a CSV text: the records read by csv_rows, the columns mapped
// by column_map, one contact per record after the header row.
#include <string>
#include <string_view>

#include "tools/addresses/contact.h"

namespace tvx::addresses {

// `columnsOption` is the text of --columns, empty when not given.
ReadResult readCsvContacts(std::string_view utf8Text, const std::string& columnsOption);

}  // namespace tvx::addresses
