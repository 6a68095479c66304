#pragma once
// The name line of an envelope, from a contact's name as the address books
// hold it: the structured name (prefix, given, middle, family, suffix) in
// the order of the address's country, the full name (FN) only when there is
// no structured name or the full name holds more; a full name in sort form
// ("Family, Given") is turned round.
#include <string>
#include <string_view>
#include <vector>

#include "tools/addresses/contact.h"

namespace tvx::addresses {

// The parts of a name, in the order they are written on the envelope.
struct EnvelopeName {
  std::string prefix;
  std::vector<std::string> given;  // the given name and the middle names
  std::string family;
  std::string suffix;
  bool familyFirst = false;  // Hungarian, Chinese, Japanese, Korean, Vietnamese order
  std::string whole;         // a name that has no parts (an organisation, a full name kept whole)

  std::string text() const;
};

// Whether a word of a name is a suffix ("Jr.", "III", "PhD") or a title
// that goes before it ("Dr.", "Mrs", "Herr", "Prof.").
bool isNameSuffix(std::string_view word);
bool isNameTitle(std::string_view word);

// Whether the country of ISO code `country` writes the family name first.
bool writesFamilyFirst(std::string_view country);

EnvelopeName envelopeName(const Contact& contact, std::string_view country);

// The surname the entry's file is named by.
std::string surnameOf(const Contact& contact);

}  // namespace tvx::addresses
