#pragma once
// The plan of an import: each contact's entry lines in CP437, its file name
// and what became of it, decided before anything is written.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tools/addresses/address_lines.h"
#include "tools/addresses/contact.h"
#include "tools/addresses/entry_names.h"
#include "tools/addresses/entry_store.h"
#include "tools/addresses/envelope_name.h"

namespace tvx::addresses {

struct PlannedContact {
  int line = 0;
  std::string displayName;          // UTF-8, for the reports
  std::array<std::string, 5> lines; // CP437
  std::string linuxName;            // the file's name, UTF-8; empty when skipped
  bool replaces = false;
  std::string skipped;              // why it is not written; empty when it is
  std::vector<std::string> notes;   // cuts, transliterations, choices
  bool cut = false;
  bool shortened = false;
  bool transliterated = false;
};

struct PlanSettings {
  AddressChoice address = AddressChoice::kPreferred;
  std::string homeCountry;
  bool replace = false;
  std::string directory;
  bool keepControlCodes = false;  // in the program's own export only
};

// Reads an existing entry file's bytes for the check that a contact is
// already there; false when it cannot be read.
using ExistingReader = bool (*)(const std::string& directory, const std::string& linuxName,
                                std::string& bytes);
bool readExistingEntry(const std::string& directory, const std::string& linuxName, std::string& bytes);

class NamePicker;

// Plans one contact after another as they are read, each name chosen among
// those the directory holds and those planned before it.
class ImportPlanner {
 public:
  ImportPlanner(const PlanSettings& settings, const DirectoryNames& existing, ExistingReader readExisting);
  ~ImportPlanner();
  ImportPlanner(const ImportPlanner&) = delete;
  ImportPlanner& operator=(const ImportPlanner&) = delete;

  PlannedContact plan(const Contact& contact);

 private:
  const PlanSettings& settings_;
  std::unique_ptr<NamePicker> picker_;
};

// The width of an entry line: the entry form's fields.
int entryLineWidth();

}  // namespace tvx::addresses
