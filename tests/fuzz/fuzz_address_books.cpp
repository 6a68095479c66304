// Any bytes as an address book: surveyed, read as CSV or vCard in small
// blocks, and every contact laid out, converted to CP437 and named, as an
// import does before it writes anything. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/addresses/address_book.h"
#include "tools/addresses/address_lines.h"
#include "tools/addresses/byte_source.h"
#include "tools/addresses/cp437_text.h"
#include "tools/addresses/entry_names.h"
#include "tools/addresses/envelope_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tvx::addresses;
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the block size, so that every block boundary is tried.
  TextSource source(std::string_view(bytes).substr(1), static_cast<size_t>(data[0]) + 1);
  readAddressBook(source, "", [](Contact& contact) {
    for (AddressChoice choice : {AddressChoice::kPreferred, AddressChoice::kWork}) {
      const LaidOutContact laidOut = layOutContact(contact, choice, "DE");
      for (const std::string& line : laidOut.lines) (void)toCp437Line(line);
    }
    (void)entryNameBase(toCp437Line(surnameOf(contact)).text);
    if (contact.exported)
      for (const std::string& line : contact.exported->lines) (void)toCp437Exact(line);
    return true;
  });
  return 0;
}
