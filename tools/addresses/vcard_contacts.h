#pragma once
// Contacts from vCard 2.1, 3.0 and 4.0 text: folded lines, QUOTED-PRINTABLE
// values with their soft line breaks, CHARSET parameters, the N, FN, ORG and
// ADR properties and the types and preferences of each address. Other
// properties are passed over; a nested card (a 2.1 AGENT) is skipped whole.
// Read a line at a time: a logical line is kept up to kVcardLineBytesKept
// bytes, a value up to kVcardValueBytesKept and a card's addresses up to
// kVcardAddressesKept; what is left out is told with the contact.
#include <string_view>

#include "tools/addresses/contact.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {

// Whether a text (after any byte-order mark) begins as a vCard does.
bool looksLikeVcard(std::string_view text);

inline constexpr size_t kVcardLineBytesKept = size_t{1} << 20;  // room for a photo's line
inline constexpr size_t kVcardValueBytesKept = 16384;
inline constexpr size_t kVcardAddressesKept = 16;

// `text` gives the file's bytes after its byte-order mark (or its UTF-8
// text when it was not UTF-8 or Windows-1252): each value is read in its own
// CHARSET, else as UTF-8 where it is valid and as Windows-1252 where it is
// not. Each contact goes to `sink` as soon as its card ends.
ReadResult readVcardContacts(TextStream& text, const ContactSink& sink);

}  // namespace tvx::addresses
