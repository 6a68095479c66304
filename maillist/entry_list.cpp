#include "maillist/entry_list.h"

#include <vector>

#include "kit/files/no_files_box.h"
#include "maillist/entry_labels_job.h"
#include "maillist/mailing_list_texts.h"
#include "platform/key_codes.h"

namespace tvx {
namespace {

namespace texts = mailing_list_texts;

// A root directory ("C:\") already ends in its backslash.
constexpr size_t kRootLength = 4;
constexpr char kAnyName[] = "*";

}  // namespace

std::string entrySearchPattern(const std::string& currentDirectory) {
  const std::string name = std::string(kAnyName) + kEntryExtension;
  return currentDirectory.size() < kRootLength ? currentDirectory + name : currentDirectory + "\\" + name;
}

int findEntryFiles(MailingListVisit& visit) {
  const int count = listEntryFiles(visit.reader);
  if (count == 0) showNoFilesBox(visit.kit);
  return count;
}

DosFileName listedEntryFile(const MailingListVisit& visit, int row) {
  return DosFileName::listed(visit.reader.entryNames()[static_cast<size_t>(row)]);
}

PickedFile pickEntryFile(MailingListVisit& visit, int count, bool marking) {
  WindowKit& kit = visit.kit;
  makeWindow(kit, texts::kPickListWindow, texts::kPickListTitle);
  drawTexts(kit, texts::kPickListTexts);

  const std::vector<std::string>& names = visit.reader.names();
  // The listing table keeps an empty element 0; the list starts at item 1.
  const std::vector<std::string> items(names.begin() + 1, names.begin() + 1 + count);
  std::string mode = marking ? "M" : "A";
  PickedFile picked;
  picked.chosen = 1;
  // Hot letters are not coloured, but a typed letter still finds its name.
  kit.SCROLL(items, {}, "", count, mode, picked.chosen, picked.exitKey, 0);
  if (marking && picked.exitKey != keys::kEscape) picked.marks = mode;
  return picked;
}

}  // namespace tvx
