#include "maillist/mailing_list_files.h"

#include <string>

#include "kit/windows/colours.h"
#include "maillist/entry_list.h"
#include "maillist/mailing_list_texts.h"
#include "platform/key_codes.h"

namespace tvx {
namespace {

namespace texts = mailing_list_texts;

// The extension is the last four characters of a listed name.
constexpr size_t kExtensionLength = sizeof(kEntryExtension) - 1;

std::string withoutExtension(const std::string& name) {
  return name.size() >= kExtensionLength ? name.substr(0, name.size() - kExtensionLength) : std::string();
}

// The file Save File writes: the file last loaded while its name is given
// back as offered (also as the field shows a longer one, cut to its width);
// else the typed name.
DosFileName fileToSave(const MailingListVisit& visit, const std::string& name, int fieldWidth) {
  const std::string& offered = visit.defaultFileName;
  const bool unchanged = name == offered || name == prepareText(offered.substr(0, fieldWidth));
  if (unchanged && !visit.loadedEntryName.empty()) return DosFileName::listed(visit.loadedEntryName);
  return name + kEntryExtension;
}

}  // namespace

bool loadFile(MailingListVisit& visit) {
  visit.reportDirectoryErrors();
  const int count = findEntryFiles(visit);
  if (count == 0) return false;
  const PickedFile picked = pickEntryFile(visit, count, false);
  if (picked.exitKey != keys::kEscape && picked.chosen >= 1 && picked.chosen <= count) {
    const DosFileName file = listedEntryFile(visit, picked.chosen);
    readEntryFile(visit.dos(), file, visit.data.entry, visit.reporter());
    visit.defaultFileName = withoutExtension(visit.reader.names()[static_cast<size_t>(picked.chosen)]);
    visit.loadedEntryName = file.text;
  }
  visit.kit.REMWIND(texts::kPickListWindow.number, 1);
  visit.reader.release();
  return picked.exitKey != keys::kEscape;
}

void saveFile(MailingListVisit& visit) {
  visit.reportDirectoryErrors();
  WindowKit& kit = visit.kit;
  makeWindow(kit, texts::kSaveWindow);
  drawTexts(kit, texts::kSaveTexts);

  const auto& field = texts::kSaveNameField;
  std::string allowed;
  // ESC gives back this starting text, so ESC on the offered name saves
  // under it and ESC on an empty field saves nothing.
  std::string name = visit.defaultFileName;
  int exitCode = 0;
  visit.input.GETFIELD("", "A", field.row, field.column, field.width, field.colour, allowed, name, exitCode,
                       0);
  if (!name.empty())
    writeEntryFile(visit.dos(), fileToSave(visit, name, field.width), visit.data.entry, visit.reporter());
  visit.input.ENDFIELD(1);
  kit.REMWIND(texts::kSaveWindow.number, 1);
}

void deleteFile(MailingListVisit& visit) {
  visit.reportDirectoryErrors();
  WindowKit& kit = visit.kit;
  const int count = findEntryFiles(visit);
  if (count == 0) return;
  const PickedFile picked = pickEntryFile(visit, count, false);
  kit.REMWIND(texts::kPickListWindow.number, 1);
  if (picked.exitKey == keys::kEscape || picked.chosen < 1 || picked.chosen > count) {
    visit.reader.release();
    return;
  }
  const DosFileName file = listedEntryFile(visit, picked.chosen);
  visit.reader.release();

  makeWindow(kit, texts::kDeleteWindow);
  drawText(kit, texts::kDeleteWarning);
  std::string answer;
  int row = texts::kDeleteQuestionRow;
  int column = texts::kDeleteQuestionColumn;
  kit.MSGWIND(texts::kDeleteQuestion, texts::kDeleteAnswers, answer, row, column,
              texts::kDeleteQuestionColour, Frame::kBlank);
  kit.REMWIND(texts::kDeleteWindow.number, 1);
  if (answer == "Y") deleteEntryFile(visit.dos(), file, visit.reporter());
}

}  // namespace tvx
