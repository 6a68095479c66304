#pragma once
// An address book read from its bytes, whatever their size: surveyed once
// for its encoding and for a byte that no text holds, told from its start
// to be a vCard or a CSV (and by which separator), then read again, its
// contacts handed on one at a time. Only a record or card is held at once.
#include <string>

#include "tools/addresses/byte_source.h"
#include "tools/addresses/contact.h"

namespace tvx::addresses {

// `columnsOption` is the text of --columns, empty when not given. A null
// `sink` reads the book only for its faults and its count of contacts.
ReadResult readAddressBook(ByteSource& source, const std::string& columnsOption, const ContactSink& sink);

}  // namespace tvx::addresses
