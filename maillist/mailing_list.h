#pragma once
// MAILLST3, "E. Print Mailing List" of the main menu: the current entry in a
// five-line form, the entry files of the current directory (load, save,
// delete), and one-inch labels of marked entries or of every entry.
#include "kit/files/directory_reader.h"
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "maillist/mailing_list_data.h"
#include "printer/printer_channel.h"

namespace tvx {

// Runs the feature until "X. Quit", having removed every window it made.
// `data` lives for the run of the program; `reader` is the kit's directory
// reader, whose error reporter the feature sets while it runs and clears
// when it returns. Input screen 1 is defined afresh at each entry.
void runMailingList(WindowKit& kit, InputKit& input, PrinterChannel& printer, DirectoryReader& reader,
                    MailingListData& data);

}  // namespace tvx
