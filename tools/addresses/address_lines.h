#pragma once
// A contact laid out as the five lines of a mailing-list entry: the name as
// an envelope bears it; the organisation; the street lines in the order the
// address book writes them; the PO box on a line of its own; the city line
// in the order of the address's country (US and Canadian states, Australian
// states as the post's codes); the country in English capitals when it is
// not the user's own. Every part is first written in the Latin letters of
// the PC character set.
//
// What delivers the mail (postal code, house number, PO box number, the
// street and city) is never cut. When the lines do not fit five lines of the
// entry's width, they are shortened in this order, each step only as far as
// needed:
//   1. a street line split at its commas onto lines that are free;
//   2. a street line's words to the post's short forms ("Street" St,
//      "Hauptstraße" Hauptstr., "Avenida" Av.);
//   3. the region left out of the city line (not in the United States,
//      Canada and Australia, whose post wants it);
//   4. the name: middle names to their initials, then the title left out,
//      then the suffix, then the given names to their initials;
//   5. the organisation line left out, unless the address is a work one;
//   6. street lines joined two at a time with ", ";
//   7. a name or organisation line still too long is cut.
// When even that does not fit, nothing is written and the contact is
// skipped, with the reason.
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

inline constexpr size_t kEntryLineWidth = 30;

struct LaidOutContact {
  // UTF-8 of CP437 text: every character one the PC character set holds,
  // none longer than the width.
  std::array<std::string, 5> lines;
  const PostalAddress* address = nullptr;  // the address used; nullptr when there is none
  std::vector<std::string> notes;          // every choice, transliteration, shortening and cut
  std::string skipped;                     // why nothing is written; empty when it is
  bool shortened = false;
  bool cut = false;
  bool transliterated = false;
};

// `homeCountry` is an ISO code, or empty when the user's own country is not
// known (every country is then written).
LaidOutContact layOutContact(const Contact& contact, AddressChoice choice, const std::string& homeCountry,
                             size_t width = kEntryLineWidth);

}  // namespace tvx::addresses
