/*
 * Turns the command line into an Options value, or into one error text for the caller to print.
 * The getopt loop checks and stores each option as it comes and notes which ones belong to a
 * single command. Only when the loop has ended are the command word and its operands looked at,
 * since options may stand before or after them. That last step rejects options of the other
 * command and fills in the home country from the locale if none was given. Asking for help or the
 * version ends the parsing at once.
 */
#include "tools/addresses/options.h"

#include <getopt.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "tools/addresses/column_map.h"
#include "tools/addresses/countries.h"
#include "torvenix/version.h"

namespace tvx::addresses {
namespace {

// Options without a short letter get values from 1000 up, beyond the range of a char, so they
// cannot collide with a letter in the switch of parseOptions().
enum LongOnly { kHomeCountry = 1000, kKeepControlCodes };

// A null flag pointer makes getopt_long return the last field, so a long option and its short
// letter reach the same case. The row of zeros ends the table and has to stay last. A new short
// letter must be added to kShortOptions as well.
constexpr option kLongOptions[] = {
    {"dir", required_argument, nullptr, 'd'},
    {"dry-run", no_argument, nullptr, 'n'},
    {"replace", no_argument, nullptr, 'r'},
    {"columns", required_argument, nullptr, 'c'},
    {"address", required_argument, nullptr, 'a'},
    {"home-country", required_argument, nullptr, kHomeCountry},
    {"keep-control-codes", no_argument, nullptr, kKeepControlCodes},
    {"format", required_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
// The leading colon makes getopt return ':' for a missing value, which keeps that error apart from
// an unknown option. A colon after a letter means that the option takes a value.
constexpr char kShortOptions[] = ":d:nrc:a:f:hV";

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The territory of a locale name such as "de_DE.UTF-8@euro".
std::string territory(const char* locale) {
  if (locale == nullptr) return "";
  std::string name = locale;
  size_t underscore = name.find('_');
  // Two characters must follow the underscore: "de_DE" has its underscore at 2 and size 5, which
  // just passes, while "de_D" gives an empty result. So do "C" and "C.UTF-8", which have no
  // underscore.
  if (underscore == std::string::npos || underscore + 3 > name.size()) return "";
  std::string code = name.substr(underscore + 1, 2);
  if (!std::isalpha(static_cast<unsigned char>(code[0])) ||
      !std::isalpha(static_cast<unsigned char>(code[1])))
    return "";
  code[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
  code[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])));
  return code;
}

// Accepts letters of either case and checks the form alone, not whether such a country exists.
bool isCountryCode(const std::string& text) {
  return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
         std::isalpha(static_cast<unsigned char>(text[1]));
}

}  // namespace

// An empty variable counts as unset and the next one is tried. One that is set but names no
// territory still ends the search: LC_ALL=C with LANG=de_DE.UTF-8 gives an empty result, not DE.
std::string countryOfLocale() {
  for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    return territory(value);  // the first one set decides, as for the locale itself
  }
  return "";
}

namespace {

// --address: which of a contact's addresses the entry gets.
bool parseAddressChoice(const std::string& given, Options& options, std::string& error) {
  // Compared in lower case, so "Home" is accepted too; the error quotes the value as it was typed.
  const std::string value = lower(given);
  if (value == "preferred") options.address = AddressChoice::kPreferred;
  else if (value == "home") options.address = AddressChoice::kHome;
  else if (value == "work") options.address = AddressChoice::kWork;
  else {
    error = "--address takes preferred, home or work, not '" + given + "'";
    return false;
  }
  return true;
}

// --home-country: a two-letter code or a country's name, kept as the code.
bool parseHomeCountry(const std::string& given, Options& options, std::string& error) {
  // The country list is asked first, so a name becomes its code. A two-letter code the list lacks
  // is still accepted as given, and "zz" is stored as "ZZ".
  const Country* country = findCountry(given);
  std::string code = country != nullptr ? std::string(country->code) : given;
  if (country == nullptr && !isCountryCode(code)) {
    error = "--home-country takes a country's two-letter code or its name, not '" + given + "'";
    return false;
  }
  for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  options.homeCountry = code;
  // Keeps takeOperands() from replacing this choice with the country of the locale.
  options.homeCountryGiven = true;
  return true;
}

// --format of an export.
bool parseFormat(const std::string& given, Options& options, std::string& error) {
  // The choice is stored only on a match; a rejected value leaves the format as it was.
  const std::string value = lower(given);
  if (value == "csv") options.format = ExportFormat::kCsv;
  else if (value == "vcard") options.format = ExportFormat::kVcard;
  else {
    error = "--format takes csv or vcard, not '" + given + "'";
    return false;
  }
  return true;
}

// The command and its operands, checked against the options given:
// `importOption` names an option only import takes ("" for none).
bool takeOperands(std::vector<std::string> operands, bool formatGiven, const std::string& importOption,
                  Options& options, std::string& error) {
  // The operands are this function's own copy, so taking the command off the front does not touch
  // the caller's list. What is left after that are the operands of the command itself.
  if (operands.empty()) {
    error = "say import or export";
    return false;
  }
  const std::string command = operands.front();
  operands.erase(operands.begin());
  if (command == "import") {
    // Set before the checks that follow. main() also reads it when memory runs out, to decide
    // whether to add that nothing was written.
    options.command = Command::kImport;
    if (formatGiven) {
      error = "--format belongs to export";
      return false;
    }
    if (operands.size() != 1) {
      error = operands.empty() ? "import needs the FILE to read" : "import reads one FILE";
      return false;
    }
    options.input = operands.front();
    // The locale is consulted only now, when all options have been read, so --home-country wins
    // wherever it stands on the command line.
    if (!options.homeCountryGiven) options.homeCountry = countryOfLocale();
  } else if (command == "export") {
    options.command = Command::kExport;
    if (!options.homeCountryGiven) options.homeCountry = countryOfLocale();
    // An option of import is refused here instead of being ignored, so nobody takes an export with
    // --dry-run for a trial run.
    if (!importOption.empty()) {
      error = importOption + " belongs to import";
      return false;
    }
    if (operands.size() > 1) {
      error = "export reads one DIR";
      return false;
    }
    // A DIR operand overrides --dir, which export accepts as well.
    if (!operands.empty()) options.directory = operands.front();
  } else {
    error = "unknown command '" + command + "': say import or export";
    return false;
  }
  // Checked after both branches because an empty name can come from --dir "" or from an empty DIR
  // operand of export.
  if (options.directory.empty()) {
    error = "the directory name is empty";
    return false;
  }
  return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
  // Starts from the defaults, so nothing of an earlier call remains. When the function returns
  // false, the options may be partly filled in and should not be used.
  options = Options{};
  bool formatGiven = false, importOnly = false;
  // Holds the import option seen last, for the error text: "export --dry-run --replace" is told
  // that --replace belongs to import. Each new option that only import takes has to set this and
  // importOnly, or export would silently accept it.
  std::string importOption;
  optind = 0;  // start afresh, and let GNU getopt take options after the operands
  // Silences getopt's own messages; each fault is returned in `error` and printed once by the
  // caller.
  opterr = 0;
  for (;;) {
    int c = ::getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'd': options.directory = optarg; break;
      case 'n': options.dryRun = true, importOnly = true, importOption = "--dry-run"; break;
      case 'r': options.replace = true, importOnly = true, importOption = "--replace"; break;
      case 'c':
        // The list is checked while the options are read, so a bad one is reported before any file
        // is opened. The text itself is what gets stored.
        if (!checkColumnsOption(optarg, error)) return false;
        options.columns = optarg, importOnly = true, importOption = "--columns";
        break;
      case 'a':
        if (!parseAddressChoice(optarg, options, error)) return false;
        importOnly = true, importOption = "--address";
        break;
      case kHomeCountry:
        if (!parseHomeCountry(optarg, options, error)) return false;
        break;
      case kKeepControlCodes:
        options.keepControlCodes = true, importOnly = true, importOption = "--keep-control-codes";
        break;
      case 'f':
        if (!parseFormat(optarg, options, error)) return false;
        formatGiven = true;
        break;
      // Returns before the operands are checked, so --help works without a command. Options after
      // it are not looked at, but a fault in one before it is still reported.
      case 'h': options.command = Command::kHelp; return true;
      case 'V': options.command = Command::kVersion; return true;
      // The option lacking its value is the last argument, and optind has already moved past it,
      // so it is found one place back.
      case ':': error = "option " + std::string(argv[optind - 1]) + " needs a value"; return false;
      default:
        // For an unknown letter optopt holds that letter, which matters in a group: "-nx" is
        // reported as '-x'. For an unknown long option optopt is 0, and the whole argument is
        // quoted instead.
        error = optopt != 0 ? "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'"
                            : "unknown option '" + std::string(argv[optind - 1]) + "'";
        return false;
    }
  }
  // GNU getopt has by now moved the operands behind the options, so "import list.csv --dry-run"
  // leaves import and list.csv here, in their order.
  std::vector<std::string> operands(argv + optind, argv + argc);
  return takeOperands(operands, formatGiven, importOnly ? importOption : std::string(), options, error);
}

std::string versionText() { return std::string("torvenix-addresses ") + kVersion + "\n"; }

std::string helpText() {
  // A raw string, printed with its line breaks and spaces exactly as they stand here. A closing
  // parenthesis directly followed by a double quote would end it early. The text is written by
  // hand, so a change to the option table, a default or a limit has to be made here too.
  return R"(Usage: torvenix-addresses import FILE [--dir DIR] [--dry-run] [--replace]
                          [--columns LIST] [--address preferred|home|work]
                          [--home-country COUNTRY] [--keep-control-codes]
       torvenix-addresses export [--format csv|vcard] [--home-country COUNTRY] [DIR]
       torvenix-addresses --help | --version

Brings contacts from an address book into the TORVENIX mailing list, one
entry file NAME.ML6 per contact, and writes the mailing list back out.

import FILE
  Reads FILE ("-" for standard input), a CSV sheet or vCard file, decided by
  its contents, and writes one entry file per contact into DIR.
  CSV: RFC 4180 quoting; comma, semicolon or tab between fields; UTF-8 with
  or without a byte-order mark, UTF-16 with one, else Windows-1252. The first
  row names the columns; the names of Google Contacts, Outlook (English and
  German), Thunderbird, Apple Contacts (English and German) and plain sheets
  ("Name, Street, City, State, Zip, Country") are known. Other columns are
  ignored.
  vCard 2.1, 3.0 and 4.0: folded lines, QUOTED-PRINTABLE, CHARSET; the N,
  FN, ORG and ADR properties.
  Each contact becomes five lines: the name; the organisation; the street
  lines; city, region and postal code in the order of the address's
  country; the country, unless it is the home country. Each line is cut to
  the 30 characters of the entry form and written in the PC character set
  (code page 437); a character it lacks is transliterated ("L" for "Ł").
  Every cut and transliteration is reported with the contact's line.
  A contact without a postal address is skipped, and so is one whose entry
  is already in DIR under its name.
  Entry files are named after the surname: up to 8 letters and digits in
  upper case, made unique with a number (SMITH.ML6, SMITH2.ML6). Nothing is
  written until the whole FILE has been read; a fault in it is reported
  with its line and leaves DIR as it was.

export [DIR]
  Writes every entry file of DIR (default: the current directory) to
  standard output in the mailing list's order, as UTF-8 CSV with the
  columns File and Line 1 to Line 5, or as vCard 4.0. Importing an export
  into an empty directory gives back the same entry files byte for byte.

Options:
  -d, --dir DIR           the directory of the entry files (default: .)
  -n, --dry-run           import: show the entries and their file names,
                          write nothing
  -r, --replace           import: an entry may replace a file of the same
                          name; without it an existing file is never touched
  -c, --columns LIST      import, CSV: what the columns hold. Either field
                          names by position, for a sheet without a header
                          row ("name,street,city,postcode"), or HEADER=FIELD
                          pairs for the header row's own names
                          ("Anschrift=street,Wohnort=city"). Fields: name,
                          given, middle, family (surname), prefix, suffix,
                          organisation (company), street, street2, street3,
                          pobox, city, region (state), postcode (zip),
                          country; "-" ignores a column. Address fields may
                          be written home-FIELD, work-FIELD or other-FIELD.
  -a, --address WHICH     import: of several addresses use the preferred
                          one, else a home one (preferred, the default), a
                          home one (home) or a work one (work); a contact
                          without that kind gets its other address
      --home-country C    the user's own country, a two-letter code or a
                          name (default: the territory of the locale, as in
                          de_DE.UTF-8); import: its addresses get no country
                          line, without one every country is written;
                          export: the country of an entry without one
      --keep-control-codes
                          import, this program's own export only: keep the
                          codes below 32 (but CR, LF and NUL) that its lines
                          hold, for an exact copy; without it every control
                          code, and each character the PC shows for one,
                          is written as a space
  -f, --format FORMAT     export: csv (the default) or vcard
  -h, --help              show this help and exit
  -V, --version           show the version and exit
  --                      ends the options; a FILE may then begin with "-"

Files:
  DIR/*.ML6               the mailing list's entry files: five lines, each
                          ended by CR LF, in code page 437
  DIR/.tvx-import-*       written during an import where the file system
                          cannot write nameless files, then renamed into
                          place; those of an import that was killed are
                          removed by the next one

Exit status:
  0  every contact was written (or, with --dry-run, would be)
  1  some contacts were skipped or could not be written; the rest were
  2  bad usage, a FILE that cannot be read or is not an address list, a
     DIR that cannot be read or written, or a limit reached (memory, more
     than 100000 contacts); nothing was written

Examples:
  torvenix-addresses import contacts.vcf --dir ~/labels --home-country US
  torvenix-addresses import --dry-run --columns "name,street,city,zip" list.csv
  torvenix-addresses export --format vcard ~/labels > labels.vcf
)";
}

}  // namespace tvx::addresses
