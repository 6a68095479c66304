#include "tools/addresses/import_plan.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include "maillist/entry_file.h"
#include "maillist/mailing_list_texts.h"
#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"
#include "tools/addresses/control_codes.h"
#include "tools/addresses/cp437_text.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

constexpr int kMaxNumberedNames = 100000;

std::string quoted(const std::string& utf8) { return "\"" + utf8 + "\""; }

// The line cut to the form's width, and what was cut, told.
void fitLine(PlannedContact& planned, size_t index, Cp437Text text) {
  for (const Transliteration& change : text.changes) {
    planned.transliterated = true;
    planned.notes.push_back(quoted(change.from) + " written as " + quoted(change.to));
  }
  const size_t width = static_cast<size_t>(entryLineWidth());
  if (text.text.size() > width) {
    std::string rest = text.text.substr(width);
    text.text.resize(width);
    while (!text.text.empty() && text.text.back() == ' ') text.text.pop_back();
    planned.cut = true;
    const std::string lost = cp437::toUtf8(rest.size() > 40 ? rest.substr(0, 40) + "..." : rest);
    planned.notes.push_back("line " + std::to_string(index + 1) + " cut to " + std::to_string(width) +
                            " characters, losing " + quoted(lost));
  }
  planned.lines[index] = text.text;
}

// No control code from outside becomes part of an entry; each one replaced is told.
void removeControlCodes(PlannedContact& planned, ControlCodes rule) {
  for (size_t i = 0; i < planned.lines.size(); ++i) {
    const int replaced = replaceControlCodes(planned.lines[i], rule);
    if (replaced == 0) continue;
    planned.notes.push_back("line " + std::to_string(i + 1) + ": " + std::to_string(replaced) +
                            (replaced == 1 ? " control code" : " control codes") + " written as " +
                            (replaced == 1 ? "a space" : "spaces"));
  }
}

bool allEmpty(const std::array<std::string, 5>& lines) {
  for (const std::string& line : lines)
    if (!line.empty()) return false;
  return true;
}

// The exported file name (the entry's own name, UTF-8) when it is one the
// file operations accept, with the entry extension; else "".
std::string exportedName(const ExportedEntry& entry) {
  const std::string& name = entry.fileName;
  if (name.size() > NAME_MAX || !isValidUtf8(name) || !dos_posix::isBareFileName(name)) return "";
  return isWritableEntryName(cp437::fromUtf8(name)) ? name : "";
}

}  // namespace

// Names are chosen among a set of the names taken, read once: the
// directory's, and those planned before. A contact already in the list is
// found by the bytes of its entry among the directory's entry files, each
// read once, and each base's numbers are tried from the first one not yet
// found taken, so that an import costs the same however many of its names
// collide.
class NamePicker {
 public:
  NamePicker(const PlanSettings& settings, const DirectoryNames& existing, ExistingReader readExisting)
      : settings_(settings), existing_(existing), readExisting_(readExisting) {}

  // Sets the file name of `planned`, or why it is skipped. `wanted` is the
  // exact name to try first (an export's), else the name comes from `base`.
  void pick(PlannedContact& planned, const std::string& wantedLinuxName, const std::string& base) {
    const std::string contents = entryFileText(planned.lines);
    const std::string wantedBase = wantedLinuxName.empty() ? base : baseOf(cp437::fromUtf8(wantedLinuxName));
    const std::string firstName = !wantedLinuxName.empty() ? wantedLinuxName
                                                           : cp437::toUtf8(base + kEntryExtension);
    const std::string firstKey = nameKey(cp437::fromUtf8(firstName));
    // A contact is already there only where its first name is taken.
    const bool firstTaken = existing_.linuxNameByKey.contains(firstKey);
    if (const std::string* copy = firstTaken ? existingCopy(contents, firstKey, wantedBase) : nullptr) {
      planned.skipped = "already in the list as " + *copy;
      return;
    }
    if (take(planned, firstName, firstKey)) return;
    int& number = nextNumber_.try_emplace(wantedBase, 2).first->second;
    for (; number <= kMaxNumberedNames; ++number) {
      const std::string candidate = numbered(wantedBase, number);
      if (candidate.empty()) break;
      if (!take(planned, cp437::toUtf8(candidate), nameKey(candidate))) continue;
      ++number;
      if (!wantedLinuxName.empty())
        planned.notes.push_back(wantedLinuxName + " is taken; written as " + planned.linuxName);
      return;
    }
    planned.skipped = "no free file name";
  }

 private:
  // Gives `planned` the name when it is free, or taken by a file that may be replaced.
  bool take(PlannedContact& planned, const std::string& linuxName, const std::string& key) {
    if (plannedKeys_.contains(key)) return false;
    planned.linuxName = linuxName;
    if (auto found = existing_.linuxNameByKey.find(key); found != existing_.linuxNameByKey.end()) {
      if (!settings_.replace) return false;
      planned.replaces = true;
      planned.linuxName = found->second;  // the existing file, as it is spelt
    }
    plannedKeys_.insert(key);
    return true;
  }

  // The directory's entry file of this contact's names (the first, or the
  // base with a number) that holds exactly `contents`; nullptr when none.
  const std::string* existingCopy(const std::string& contents, const std::string& firstKey,
                                  const std::string& base) {
    if (readExisting_ == nullptr) return nullptr;
    if (!indexed_) indexExisting();
    auto [from, to] = existingByContents_.equal_range(std::hash<std::string>{}(contents));
    for (auto it = from; it != to; ++it) {
      const std::string& key = it->second;
      if (key != firstKey && !isNumbered(key, base)) continue;
      const std::string& linuxName = existing_.linuxNameByKey.at(key);
      std::string bytes;
      if (readExisting_(settings_.directory, linuxName, bytes) && bytes == contents) return &linuxName;
    }
    return nullptr;
  }

  void indexExisting() {
    indexed_ = true;
    const std::string extension = nameKey(kEntryExtension);
    std::string bytes;
    for (const auto& [key, linuxName] : existing_.linuxNameByKey)
      if (key.ends_with(extension) && readExisting_(settings_.directory, linuxName, bytes))
        existingByContents_.emplace(std::hash<std::string>{}(bytes), key);
  }

  static bool isNumbered(const std::string& key, const std::string& base) {
    const size_t stemEnd = key.size() - std::min(key.size(), std::string_view(kEntryExtension).size());
    const size_t digits = key.find_last_not_of("0123456789", stemEnd - (stemEnd > 0 ? 1 : 0)) + 1;
    if (digits >= stemEnd || key[digits] == '0' || stemEnd - digits > 7) return false;
    const int number = std::stoi(key.substr(digits, stemEnd - digits));
    return number >= 2 && number <= kMaxNumberedNames && nameKey(numbered(base, number)) == key;
  }
  static std::string baseOf(const std::string& cp437Name) {
    return entryNameBase(cp437Name.substr(0, cp437Name.size() - std::string_view(kEntryExtension).size()));
  }
  static std::string numbered(const std::string& base, int number) {
    const std::string digits = std::to_string(number);
    const size_t width = static_cast<size_t>(entryNameWidth());
    if (digits.size() >= width) return "";
    return base.substr(0, width - digits.size()) + digits + kEntryExtension;
  }

  const PlanSettings& settings_;
  const DirectoryNames& existing_;
  ExistingReader readExisting_;
  TakenNames plannedKeys_;
  std::unordered_map<std::string, int> nextNumber_;  // by base: the first number not found taken
  bool indexed_ = false;
  std::unordered_multimap<size_t, std::string> existingByContents_;  // key by the hash of the bytes
};

int entryLineWidth() { return mailing_list_texts::kFieldsWindow.width; }

bool readExistingEntry(const std::string& directory, const std::string& linuxName, std::string& bytes) {
  const std::string path = directory + "/" + linuxName;
  dos_posix::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file) return false;
  char buffer[4096];
  bytes.clear();
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > 1 << 16) return false;  // no entry file is this long
  }
}

ImportPlanner::ImportPlanner(const PlanSettings& settings, const DirectoryNames& existing,
                             ExistingReader readExisting)
    : settings_(settings), picker_(std::make_unique<NamePicker>(settings, existing, readExisting)) {}

ImportPlanner::~ImportPlanner() = default;

PlannedContact ImportPlanner::plan(const Contact& contact) {
  PlannedContact planned;
  planned.line = contact.line;
  for (const std::string& note : contact.notes) planned.notes.push_back(note);
  planned.cut = !contact.notes.empty();
  std::string wantedName;
  std::string surname;
  if (contact.exported) {
    for (size_t i = 0; i < planned.lines.size(); ++i)
      fitLine(planned, i, toCp437Exact(contact.exported->lines[i]));
    removeControlCodes(planned,
                       settings_.keepControlCodes ? ControlCodes::kKept : ControlCodes::kAsSpacesExact);
    planned.displayName = contact.exported->lines[0];
    wantedName = exportedName(*contact.exported);
    if (wantedName.empty()) {
      Contact named;
      named.fullName = contact.exported->lines[0];
      surname = surnameOf(named);
      planned.notes.push_back(quoted(contact.exported->fileName) +
                              " is no entry file name; named by its line 1");
    }
  } else {
    const LaidOutContact laidOut = layOutContact(contact, settings_.address, settings_.homeCountry,
                                                 static_cast<size_t>(entryLineWidth()));
    planned.displayName = laidOut.lines[0];
    for (const std::string& note : laidOut.notes) planned.notes.push_back(note);
    if (laidOut.address == nullptr) {
      planned.skipped = "no postal address";
    } else if (!laidOut.skipped.empty()) {
      planned.skipped = laidOut.skipped;
    } else {
      for (size_t i = 0; i < planned.lines.size(); ++i) planned.lines[i] = cp437::fromUtf8(laidOut.lines[i]);
      removeControlCodes(planned, ControlCodes::kAsSpaces);
      planned.cut = planned.cut || laidOut.cut;
      planned.shortened = laidOut.shortened;
      planned.transliterated = laidOut.transliterated;
    }
    surname = surnameOf(contact);
  }
  if (planned.skipped.empty() && allEmpty(planned.lines)) planned.skipped = "no name or address";
  if (planned.skipped.empty()) picker_->pick(planned, wantedName, entryNameBase(toCp437Line(surname).text));
  return planned;
}

}  // namespace tvx::addresses
