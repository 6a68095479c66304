// Any bytes as an address book: decoded, read as CSV or vCard, and every
// contact laid out, converted to CP437 and named, as an import does before
// it writes anything. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/addresses/address_lines.h"
#include "tools/addresses/cp437_text.h"
#include "tools/addresses/csv_contacts.h"
#include "tools/addresses/entry_names.h"
#include "tools/addresses/text_decoding.h"
#include "tools/addresses/vcard_contacts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tvx::addresses;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const DecodedText decoded = decodeText(bytes);
  if (!decoded.ok) return 0;
  const ReadResult read = looksLikeVcard(decoded.utf8) ? readVcardContacts(decoded.utf8)
                                                       : readCsvContacts(decoded.utf8, "");
  for (const Contact& contact : read.contacts) {
    for (AddressChoice choice : {AddressChoice::kPreferred, AddressChoice::kWork}) {
      const LaidOutContact laidOut = layOutContact(contact, choice, "DE");
      for (const std::string& line : laidOut.lines) (void)toCp437Line(line);
    }
    (void)entryNameBase(toCp437Line(surnameOf(contact)).text);
    if (contact.exported)
      for (const std::string& line : contact.exported->lines) (void)toCp437Exact(line);
  }
  return 0;
}
