#pragma once
// Contacts from a CSV text: the records read by csv_rows, the columns mapped
// by column_map, one contact per record after the header row, each handed
// on as soon as it is read.
#include <string>

#include "tools/addresses/contact.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {

// `columnsOption` is the text of --columns, empty when not given.
ReadResult readCsvContacts(TextStream& text, char separator, const std::string& columnsOption,
                           const ContactSink& sink);

}  // namespace tvx::addresses
