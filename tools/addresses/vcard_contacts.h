#pragma once
// Contacts from vCard 2.1, 3.0 and 4.0 text: folded lines, QUOTED-PRINTABLE
// values with their soft line breaks, CHARSET parameters, the N, FN, ORG and
// ADR properties and the types and preferences of each address. Other
// properties are passed over; a nested card (a 2.1 AGENT) is skipped whole.
#include <string_view>

#include "tools/addresses/contact.h"

namespace tvx::addresses {

// Whether a text (after any byte-order mark) begins as a vCard does.
bool looksLikeVcard(std::string_view text);

// `text` is the file's bytes after its byte-order mark: each value is read
// in its own CHARSET, else as UTF-8 where it is valid and as Windows-1252
// where it is not.
ReadResult readVcardContacts(std::string_view text);

}  // namespace tvx::addresses
