#pragma once
// A contact laid out as the five lines of a mailing-list entry, in UTF-8:
// the name; the organisation; the street lines in the order the address book
// writes them; the city line in the order of the address's country; the
// country when it is not the user's own. Empty parts are left out and the
// lines below move up; when there are more than five, the street lines are
// joined with ", " into as many as there is room for.
#include <array>
#include <string>
#include <vector>

#include "tools/addresses/contact.h"

namespace tvx::addresses {

// Which of several addresses a contact's entry gets.
enum class AddressChoice {
  kPreferred,  // the preferred one, else a home one, else the first
  kHome,       // a home one (the preferred among them), else as kPreferred
  kWork,       // a work one (the preferred among them), else as kPreferred
};

struct LaidOutContact {
  std::array<std::string, 5> lines;
  const PostalAddress* address = nullptr;  // the address used; nullptr when there is none
  std::vector<std::string> notes;          // e.g. that no work address was there
};

// `homeCountry` is an ISO code, or empty when the user's own country is not
// known (every country is then written).
LaidOutContact layOutContact(const Contact& contact, AddressChoice choice, const std::string& homeCountry);

// The name line of a contact: its full name, else its name parts in order.
std::string nameLine(const Contact& contact);

// The surname the entry's file is named by.
std::string surnameOf(const Contact& contact);

}  // namespace tvx::addresses
