/*
 * Lays one contact out as the few lines of an entry, in characters the PC character set can print.
 * Layout first chooses an address and settles its country, since transliteration, box word, region
 * codes and line order depend on it; then it builds a list of typed lines and fits them to the
 * width and the number of lines there is room for. The fitting goes from harmless changes to lossy
 * ones, and changes made on the way are told in the notes. A contact that still does not fit is
 * marked as skipped, with the reason and its name alone. The steps share the members of Layout and
 * must run in the order of run() and shorten().
 */
#include "tools/addresses/address_lines.h"

#include <algorithm>
#include <cctype>

#include "platform/cp437.h"
#include "tools/addresses/countries.h"
#include "tools/addresses/cp437_text.h"
#include "tools/addresses/envelope_name.h"
#include "tools/addresses/regions.h"
#include "tools/addresses/street_words.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

// The kind decides what may be done to a line that does not fit: streets are split, abbreviated or
// joined, the city line can lose its region, name and organisation may be cut. PO box and country
// lines are left as they are.
enum class LineKind { kName, kOrganisation, kStreet, kPoBox, kCity, kCountry };

struct Line {
  LineKind kind;
  std::string text;  // UTF-8 of CP437 text
};

// The word a country's post puts before a PO box number.
struct BoxWord {
  // Searched as plain text for a two-letter code. The space between codes keeps a match from
  // spanning two of them, and a code should stand in one entry only, as the last match wins.
  std::string_view countries;  // ISO codes, space-separated
  std::string_view word;
};
constexpr BoxWord kBoxWords[] = {
    {"DE AT CH LI", "Postfach"},
    {"FR LU MC", "BP"},
    {"NL", "Postbus"},
    {"SE", "Box"},
    {"NO DK", "Postboks"},
    {"ES PT", "Apartado"},
    {"IT", "Casella Postale"},
    {"BR", "Caixa Postal"},
    {"FI", "PL"},
    {"PL", "Skrytka"},
};
constexpr std::string_view kBoxWord = "PO Box";
// A box already written with its word: "PO Box 12", "P.O. Box 12", "Postfach 12" ...
constexpr std::string_view kBoxBeginnings[] = {"po box",   "p.o. box", "p o box",      "pobox",
                                               "box ",     "gpo box",  "locked bag",   "postfach",
                                               "bp ",      "b.p. ",    "postbus",      "postboks",
                                               "apartado", "casilla",  "caixa postal", "casella postale",
                                               "pl ",      "skrytka",  "private bag"};

// Works byte by byte; the cast matters because std::tolower is undefined for a negative char,
// which the bytes of non-ASCII letters can be. In the "C" locale such letters stay as they are, so
// "É" and "é" count as different.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool sameText(const std::string& a, const std::string& b) { return lower(a) == lower(b); }

// An empty word adds nothing, and the first word gets no separator, so missing parts leave neither
// a stray comma nor a double space.
void appendWord(std::string& text, const std::string& word, const char* separator = " ") {
  if (word.empty()) return;
  if (!text.empty()) text += separator;
  text += word;
}

// Counts characters, not bytes: "Große" has six bytes and length 5. nextCodePoint moves `at`
// forward, which is what ends the loop.
size_t length(std::string_view utf8) {
  size_t count = 0;
  for (size_t at = 0; at < utf8.size(); ++count) nextCodePoint(utf8, at);
  return count;
}

std::string quoted(const std::string& utf8) { return "\"" + utf8 + "\""; }

// Takes the address by value, because the region may be cleared for this line alone. With all
// parts given, the first order writes "Columbus, OH 43215"; without a city it gives "OH 43215".
std::string cityLine(PostalAddress address, CityLineOrder order) {
  // A region named like its city (Madrid, Madrid) is written once.
  if (sameText(address.region, address.city)) address.region.clear();
  std::string line;
  switch (order) {
    case CityLineOrder::kCityRegionPostcode:
      line = address.city;
      appendWord(line, address.region, ", ");
      appendWord(line, address.postcode);
      break;
    case CityLineOrder::kCityRegionPostcodeNoComma:
      line = address.city;
      appendWord(line, address.region);
      appendWord(line, address.postcode);
      break;
    case CityLineOrder::kPostcodeCity:
      line = address.postcode;
      // This order has no place for the region, except where the city is missing and the region
      // stands in for it.
      appendWord(line, address.city.empty() ? address.region : address.city);
      break;
    case CityLineOrder::kPostcodeCityRegion:
      line = address.postcode;
      appendWord(line, address.city);
      appendWord(line, address.region);
      break;
    case CityLineOrder::kCityPostcode:
      line = address.city;
      appendWord(line, address.postcode);
      break;
  }
  return line;
}

// Lower is better: the preferred first (by their preference), then by kind.
int rank(const PostalAddress& address, AddressChoice choice) {
  // 0 for the wanted kind, 1 for an address that does not say its kind, 2 for another kind. When
  // the preferred address is asked for, home counts as wanted, so it wins between equal
  // preferences.
  int kindRank = 2;
  AddressKind wanted = choice == AddressChoice::kWork ? AddressKind::kWork : AddressKind::kHome;
  if (address.kindKnown && address.kind == wanted) kindRank = 0;
  else if (!address.kindKnown) kindRank = 1;
  // 0 means that no preference was given; 1000 puts such an address behind those with a small
  // number.
  const int preference = address.preference == 0 ? 1000 : address.preference;
  // The factor 4 is larger than the highest kindRank, so the preference decides first: preference
  // 1 of another kind gives 6, preference 2 of the wanted kind gives 8.
  if (choice == AddressChoice::kPreferred) return preference * 4 + kindRank;
  // Here the kind decides first, as long as preferences stay below 2000: the wanted kind without a
  // preference gives 1000, an unknown kind with preference 1 gives 2001.
  return kindRank * 2000 + preference;
}

// Returns a pointer into contact.addresses, or null when there are none. Of equally ranked
// addresses the earliest stays, as the comparison is strict.
const PostalAddress* chooseAddress(const Contact& contact, AddressChoice choice,
                                   std::vector<std::string>& notes) {
  const PostalAddress* best = nullptr;
  for (const PostalAddress& address : contact.addresses)
    if (best == nullptr || rank(address, choice) < rank(*best, choice)) best = &address;
  if (best != nullptr && choice != AddressChoice::kPreferred) {
    const AddressKind wanted = choice == AddressChoice::kWork ? AddressKind::kWork : AddressKind::kHome;
    if (!(best->kindKnown && best->kind == wanted))
      notes.push_back(std::string("no ") + (choice == AddressChoice::kWork ? "work" : "home") +
                      " address; the other one is used");
  }
  return best;
}

// Adds the country's word to a bare number: "1234" with DE becomes "Postfach 1234". Text that
// already begins with a known word is returned unchanged; the beginnings are in lower case and so
// is the text they are compared with.
std::string poBoxLine(const std::string& box, const std::string& country) {
  const std::string start = lower(box);
  for (std::string_view beginning : kBoxBeginnings)
    if (start.compare(0, beginning.size(), beginning) == 0) return box;
  std::string_view word = kBoxWord;
  // The size check is needed: an empty code is found in every entry, and the last one's word would
  // be taken instead of "PO Box".
  if (country.size() == 2)
    for (const BoxWord& entry : kBoxWords)
      if (entry.countries.find(country) != std::string_view::npos) word = entry.word;
  return std::string(word) + " " + box;
}

// Raises a to z and copies the bytes of other characters untouched, so "Curaçao" becomes
// "CURAçAO".
std::string capitals(const std::string& utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const size_t start = at;
    const char32_t c = nextCodePoint(utf8, at);
    if (c >= 'a' && c <= 'z') out.push_back(static_cast<char>(c - 'a' + 'A'));
    else out.append(utf8, start, at - start);
  }
  return out;
}

class Layout {
 public:
  // Keeps references to the contact, the home country and the result, which must outlive this
  // object. The address is chosen here, before run() needs it.
  Layout(const Contact& contact, AddressChoice choice, const std::string& homeCountry, size_t width,
         LaidOutContact& out)
      : contact_(contact), homeCountry_(homeCountry), width_(width), out_(out) {
    out_.address = chooseAddress(contact, choice, out_.notes);
  }

  // Meant to run once per object, since makeLines appends to lines_. findCountry_ must come first:
  // it sets the rules by which latin() writes the names and the address.
  void run() {
    findCountry_();
    makeLines();
    if (out_.skipped.empty()) shorten();
    if (!out_.skipped.empty()) {
      out_.lines[0] = lines_.front().text;  // the name the reports give
      return;
    }
    // Empty lines are dropped here, so the filled ones move up without gaps and unused lines stay
    // at the end.
    size_t row = 0;
    for (const Line& line : lines_)
      if (!line.text.empty() && row < out_.lines.size()) out_.lines[row++] = line.text;
  }

 private:
  // In Latin letters of the PC character set, every change told.
  std::string latin(const std::string& utf8) {
    // The transliteration depends on the country in rules_, so the same letter can be written
    // differently for another address.
    const Cp437Text text = toCp437Line(utf8, rules_);
    for (const Transliteration& change : text.changes) {
      out_.transliterated = true;
      // The full name and its parts hold the same words: each is told once.
      if (std::find(told_.begin(), told_.end(), change.from) != told_.end()) continue;
      told_.push_back(change.from);
      out_.notes.push_back(quoted(change.from) +
                           (change.to.empty() ? " left out" : " written as " + quoted(change.to)));
    }
    // The first text that cannot be written gives the reason for skipping; later ones do not
    // replace it. The lines are still built, as run() takes the name from them.
    if (!text.unwritable.empty() && out_.skipped.empty())
      out_.skipped = quoted(utf8) + " has letters no transliteration writes in Latin letters";
    return cp437::toUtf8(text.text);
  }

  void findCountry_() {
    const PostalAddress* address = out_.address;
    own_ = homeCountry_.empty() ? nullptr : findCountry(homeCountry_);
    // An address that names no country is taken to be in the home country. One that names an
    // unknown country leaves theirs_ null, and code_ then stays empty.
    theirs_ = address == nullptr || address->country.empty() ? own_ : findCountry(address->country);
    // Without a home country, an address that names any country counts as abroad and gets its
    // country line.
    abroad_ = address != nullptr && !address->country.empty() &&
              (homeCountry_.empty() || !sameCountry(address->country, homeCountry_));
    if (theirs_ != nullptr) code_ = theirs_->code;
    rules_.country = code_;
  }

  void makeName() {
    Contact names;
    for (auto [from, to] : {std::pair{&contact_.fullName, &names.fullName},
                            {&contact_.prefix, &names.prefix},
                            {&contact_.given, &names.given},
                            {&contact_.middle, &names.middle},
                            {&contact_.family, &names.family},
                            {&contact_.suffix, &names.suffix}})
      *to = latin(*from);
    organisation_ = latin(contact_.organisation);
    name_ = envelopeName(names, code_);
    // An organisation's own entry: its name on the first line.
    const std::string text = name_.text();
    // Without a person's name the organisation moves up to the name line; if both are the same, it
    // is not written twice. Putting the text into `whole` also keeps shortenName from turning its
    // words into initials.
    if (text.empty() || sameText(text, organisation_)) {
      name_ = EnvelopeName{};
      name_.whole = text.empty() ? organisation_ : text;
      organisation_.clear();
    }
  }

  // Needs a chosen address; makeLines returns before this call when there is none. The address is
  // copied in its Latin form, and the contact's own stays unchanged.
  void makeAddress() {
    const PostalAddress& given = *out_.address;
    address_.kind = given.kind;
    address_.kindKnown = given.kindKnown;
    for (const std::string& street : given.streetLines)
      if (std::string line = latin(street); !line.empty()) address_.streetLines.push_back(line);
    address_.poBox = latin(given.poBox);
    address_.city = latin(given.city);
    address_.region = latin(given.region);
    address_.postcode = latin(given.postcode);
    // A region the lookup does not know gives an empty code and stays as written. The change is
    // noted only where the code differs from the text.
    if (writesRegionCodes(code_) && !address_.region.empty()) {
      const std::string postCode = postRegionCode(code_, address_.region);
      if (!postCode.empty() && postCode != address_.region) {
        out_.notes.push_back("region " + quoted(address_.region) + " written as " + quoted(postCode));
        address_.region = postCode;
      }
    }
    // At home country_ stays empty, and the country line then takes no room. Abroad a known
    // country gets its English name, an unknown one the contact's own text in capitals.
    if (abroad_)
      country_ = theirs_ != nullptr ? cp437::toUtf8(toCp437Line(theirs_->englishName).text)
                                    : capitals(latin(given.country));
  }

  // For a country that is named but unknown the home country's order is used, and a fixed one if
  // that is missing too.
  CityLineOrder order() const {
    if (theirs_ != nullptr) return theirs_->order;
    return own_ != nullptr ? own_->order : kUnknownCountryOrder;
  }

  // The order of the calls is the order on paper. Lines without text are kept in the list, as
  // used() and run() pass over them and find() can still reach their kind.
  void makeLines() {
    makeName();
    lines_.push_back({LineKind::kName, name_.text()});
    lines_.push_back({LineKind::kOrganisation, organisation_});
    if (out_.address == nullptr) return;
    makeAddress();
    for (const std::string& street : address_.streetLines) lines_.push_back({LineKind::kStreet, street});
    if (!address_.poBox.empty()) lines_.push_back({LineKind::kPoBox, poBoxLine(address_.poBox, code_)});
    lines_.push_back({LineKind::kCity, cityLine(address_, order())});
    lines_.push_back({LineKind::kCountry, country_});
  }

  size_t used() const {
    size_t count = 0;
    for (const Line& line : lines_) count += line.text.empty() ? 0 : 1;
    return count;
  }

  bool tooLong(const Line& line) const { return length(line.text) > width_; }

  // The pointer goes into lines_ and is no longer valid once a line is inserted or erased.
  Line* find(LineKind kind) {
    for (Line& line : lines_)
      if (line.kind == kind) return &line;
    return nullptr;
  }

  void shortened(const std::string& what) {
    out_.shortened = true;
    out_.notes.push_back(what);
  }

  // A street line too long for one line, split at its commas onto lines
  // that are free ("Große Straße 17, Hinterhaus, zweiter Hof").
  void splitStreets() {
    for (size_t i = 0; i < lines_.size() && used() < out_.lines.size(); ++i) {
      Line& line = lines_[i];
      if (line.kind != LineKind::kStreet || !tooLong(line)) continue;
      // Looks for the last comma whose left part fits. With width 20 the street above is split
      // after "Große Straße 17" (15 characters), since "Große Straße 17, Hinterhaus" has 27. The
      // rest, 23 characters, becomes the next line and is split again if a line is still free.
      size_t at = line.text.rfind(", ");
      while (at != std::string::npos && at > 0 && length(line.text.substr(0, at)) > width_)
        at = line.text.rfind(", ", at - 1);
      if (at == std::string::npos || at == 0) continue;
      // A copy, because `line` is about to change. The insertion further down may move the lines
      // in memory, so `line` must not be used after it.
      const std::string whole = line.text;
      Line rest{LineKind::kStreet, whole.substr(at + 2)};
      line.text = whole.substr(0, at);
      shortened("street " + quoted(whole) + " split at its comma");
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
    }
  }

  void shortenStreets() {
    for (Line& line : lines_) {
      if (line.kind != LineKind::kStreet || !tooLong(line)) continue;
      // An abbreviation is kept even if the line is still too long; cutOrSkip then decides about
      // it.
      const std::string shorter = abbreviatedStreet(line.text, code_);
      if (shorter == line.text) continue;
      shortened("street " + quoted(line.text) + " written as " + quoted(shorter));
      line.text = shorter;
    }
  }

  void shortenCity() {
    Line* city = find(LineKind::kCity);
    // Where the post writes region codes the region stays, even on a line that is too long.
    if (city == nullptr || !tooLong(*city) || address_.region.empty() || writesRegionCodes(code_)) return;
    PostalAddress without = address_;
    without.region.clear();
    const std::string shorter = cityLine(without, order());
    if (shorter == city->text) return;
    shortened("region " + quoted(address_.region) + " left out of the city line");
    city->text = shorter;
  }

  // Middle names to initials, the title left out, the suffix left out, the
  // given names to initials: each step only while the name is too long.
  void shortenName() {
    Line* line = find(LineKind::kName);
    if (line == nullptr || !name_.whole.empty() || !tooLong(*line)) return;
    const std::string before = line->text;
    // Words of up to two bytes, such as "J.", stay as they are. The first letter is taken in
    // CP437, where it is one byte; cutting the UTF-8 text could leave half of an "É".
    auto initial = [](std::string& word) {
      if (word.size() > 2) word = cp437::toUtf8(cp437::fromUtf8(word).substr(0, 1)) + ".";
    };
    for (size_t i = 1; i < name_.given.size() && length(name_.text()) > width_; ++i) initial(name_.given[i]);
    if (length(name_.text()) > width_) name_.prefix.clear();
    if (length(name_.text()) > width_) name_.suffix.clear();
    if (length(name_.text()) > width_ && !name_.given.empty()) initial(name_.given[0]);
    // The length is measured again before each step above, and one note tells the whole change. A
    // name still too long is cut later.
    line->text = name_.text();
    if (line->text != before) shortened("name " + quoted(before) + " written as " + quoted(line->text));
  }

  void dropOrganisation() {
    Line* organisation = find(LineKind::kOrganisation);
    // At a work address the organisation is part of where the mail goes, so it stays even if lines
    // are short.
    const bool work = address_.kindKnown && address_.kind == AddressKind::kWork;
    if (used() <= out_.lines.size() || organisation == nullptr || organisation->text.empty() || work) return;
    shortened("organisation " + quoted(organisation->text) + " left out: the address needs its line");
    organisation->text.clear();
  }

  // The first two street lines in a row that fit one line joined, until
  // five lines do: the line above the city line stays the street's own.
  void joinStreets() {
    // After a joining `i` stays where it is, so the joined line is tried with the next street as
    // well. The loop ends as soon as the lines fit, and streets are not joined further than
    // needed.
    for (size_t i = 0; i + 1 < lines_.size() && used() > out_.lines.size();) {
      Line& first = lines_[i];
      const Line& second = lines_[i + 1];
      const std::string joined = first.text + ", " + second.text;
      if (first.kind != LineKind::kStreet || second.kind != LineKind::kStreet || first.text.empty() ||
          second.text.empty() || length(joined) > width_) {
        ++i;
        continue;
      }
      shortened("street lines " + quoted(first.text) + " and " + quoted(second.text) + " joined");
      first.text = joined;
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  }

  void cutOrSkip() {
    // Comes before the widths: with too many lines the contact is skipped whatever their length,
    // and nothing needs cutting.
    if (used() > out_.lines.size()) {
      out_.skipped = "its name and address need " + std::to_string(used()) + " lines, more than an entry's " +
                     std::to_string(out_.lines.size());
      return;
    }
    for (Line& line : lines_) {
      if (!tooLong(line)) continue;
      if (line.kind != LineKind::kName && line.kind != LineKind::kOrganisation) {
        out_.skipped = quoted(line.text) + " is " + std::to_string(length(line.text)) +
                       " characters, more than a line's " + std::to_string(width_) +
                       ", and cutting it would lose what the post needs";
        return;
      }
      // In CP437 a character is one byte, so substr counts characters here. At width 30 a name of
      // 34 characters loses its last four, and spaces left at the end of the kept part are
      // removed.
      const std::string cp437 = cp437::fromUtf8(line.text);
      std::string kept = cp437.substr(0, width_);
      while (!kept.empty() && kept.back() == ' ') kept.pop_back();
      std::string lost = cp437.substr(width_);
      if (lost.size() > 40) lost = lost.substr(0, 40) + "...";
      out_.cut = true;
      out_.notes.push_back(std::string(line.kind == LineKind::kName ? "name" : "organisation") + " cut to " +
                           std::to_string(width_) + " characters, losing " + quoted(cp437::toUtf8(lost)));
      line.text = cp437::toUtf8(kept);
    }
  }

  // Splitting uses free lines only and loses no text, so it comes first. The organisation goes
  // before streets are joined, and joined streets stay within the width. cutOrSkip must be last,
  // as it judges what the other steps left.
  void shorten() {
    splitStreets();
    shortenStreets();
    shortenCity();
    shortenName();
    dropOrganisation();
    joinStreets();
    cutOrSkip();
  }

  const Contact& contact_;
  const std::string& homeCountry_;
  size_t width_;
  LaidOutContact& out_;
  const Country* own_ = nullptr;
  const Country* theirs_ = nullptr;
  bool abroad_ = false;
  std::string code_;
  TextRules rules_;
  // Kept in its parts, not only as text, so that shortenName can change one part and build the
  // line again.
  EnvelopeName name_;
  std::string organisation_;
  PostalAddress address_;
  std::string country_;
  std::vector<Line> lines_;
  std::vector<std::string> told_;  // the transliterations told so far
};

}  // namespace

// The result is returned by value, but its address points into `contact`, which must live as long
// as that pointer is used. `width` counts characters, not bytes.
LaidOutContact layOutContact(const Contact& contact, AddressChoice choice, const std::string& homeCountry,
                             size_t width) {
  LaidOutContact laidOut;
  Layout(contact, choice, homeCountry, width, laidOut).run();
  return laidOut;
}

}  // namespace tvx::addresses
