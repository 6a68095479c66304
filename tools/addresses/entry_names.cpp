/*
 * Makes DOS-style file names for entries out of CP437 surnames and checks names given from
 * elsewhere. A surname is first reduced to a base, which then gets the extension and, if that name
 * is in use, a number. Names are compared by nameKey, so the set of taken names must hold such
 * keys. The set is only read here: the caller adds each name it uses before asking for the next.
 */
#include "tools/addresses/entry_names.h"

#include <climits>

#include "maillist/entry_file.h"
#include "maillist/mailing_list_texts.h"
#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"

namespace tvx::addresses {
namespace {

// CP437 letters that have no upper-case form of their own: DOS names keep
// them as the plain capital.
struct Plain {
  unsigned char code;
  // A string, not a character, because 0xE1 becomes the two letters "SS".
  const char* capital;
};
constexpr Plain kPlainCapitals[] = {
    {0x83, "A"}, {0x85, "A"}, {0xA0, "A"}, {0x88, "E"}, {0x89, "E"}, {0x8A, "E"},
    {0x8B, "I"}, {0x8C, "I"}, {0x8D, "I"}, {0xA1, "I"}, {0x93, "O"}, {0x95, "O"},
    {0xA2, "O"}, {0x96, "U"}, {0x97, "U"}, {0xA3, "U"}, {0x98, "Y"}, {0xE1, "SS"},
};

// The accented capitals of CP437: Ç Ä Å É Æ Ö Ü Ñ.
constexpr unsigned char kAccentedCapitals[] = {0x80, 0x8E, 0x8F, 0x90, 0x92, 0x99, 0x9A, 0xA5};

// Expects a code already in upper case; small letters are refused.
bool isNameCapital(unsigned char code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return true;
  for (unsigned char capital : kAccentedCapitals)
    if (code == capital) return true;
  return false;
}

bool endsWithExtension(std::string_view name) {
  constexpr std::string_view kExtension = kEntryExtension;
  // The strict comparison refuses a name that is nothing but the extension. Comparing keys accepts
  // the extension in either case.
  return name.size() > kExtension.size() &&
         nameKey(name.substr(name.size() - kExtension.size())) == nameKey(kExtension);
}

}  // namespace

int entryNameWidth() { return mailing_list_texts::kSaveNameField.width; }

std::string entryNameBase(std::string_view cp437Surname) {
  std::string base;
  const size_t width = static_cast<size_t>(entryNameWidth());
  for (unsigned char c : cp437Surname) {
    unsigned char upper = dos_posix::upperCase(c);
    if (isNameCapital(upper)) {
      base.push_back(static_cast<char>(upper));
    } else {
      // Looked up by the code as written, not its upper case. What is not in the table, such as a
      // space or hyphen, is dropped.
      for (const Plain& plain : kPlainCapitals)
        if (plain.code == c) base += plain.capital;
    }
    if (base.size() >= width) break;
  }
  // "SS" can overshoot by one: with a width of 8, seven letters and 0xE1 make nine, cut back to
  // eight.
  if (base.size() > width) base.resize(width);
  return base.empty() ? "ENTRY" : base;
}

std::string nameKey(std::string_view cp437Name) {
  std::string key(cp437Name);
  for (char& c : key) c = static_cast<char>(dos_posix::upperCase(static_cast<unsigned char>(c)));
  return key;
}

std::string uniqueEntryName(const std::string& base, const TakenNames& taken, int firstNumber) {
  const std::string plain = base + kEntryExtension;
  if (!taken.contains(nameKey(plain))) return plain;
  const size_t width = static_cast<size_t>(entryNameWidth());
  for (long number = firstNumber; number < 100000000; ++number) {
    const std::string digits = std::to_string(number);
    if (digits.size() >= width) break;  // a letter of the base always stays
    // The base gives way to the digits: with a width of 8, WINKLER and 10 give WINKLE10.
    std::string stem = base.substr(0, width - digits.size()) + digits;
    const std::string name = stem + kEntryExtension;
    if (!taken.contains(nameKey(name))) return name;
  }
  return "";
}

bool isWritableEntryName(std::string_view cp437Name) {
  if (!endsWithExtension(cp437Name)) return false;
  // The limit counts bytes of the UTF-8 name, where one CP437 character may take two or three.
  return dos_posix::isBareFileName(cp437Name) && cp437::toUtf8(cp437Name).size() <= NAME_MAX;
}

}  // namespace tvx::addresses
