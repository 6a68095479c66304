#include "shell/program.h"

#include "border_editor/custom_border_editor.h"
#include "borders/border_state.h"
#include "envelopes/envelopes.h"
#include "kit/files/directory_reader.h"
#include "kit/input/input_kit.h"
#include "kit/windows/colours.h"
#include "kit/windows/window_kit.h"
#include "labels/regular_labels.h"
#include "maillist/mailing_list.h"
#include "printdir/directory_printout.h"
#include "printer/printer_channel.h"
#include "retlabels/return_address_labels.h"
#include "shell/main_menu.h"
#include "shell/main_screen.h"
#include "shell/title_screen.h"

namespace tvx {
namespace {

// Everything that lives for one run of the program: the kit's state, the
// printer channel and each feature's data.
class Program {
 public:
  explicit Program(Machine& machine)
      : machine_(machine), kit_(machine), input_(kit_), printer_(kit_), directory_(machine.dos()) {}

  void run() {
    startUp();
    try {
      showTitleScreen(kit_);
      paintMainScreen(kit_);
      runMainMenu(kit_, printer_, features());
    } catch (const ExitRequested&) {
      // Ended from the machine (the too-small notice's key): as the exit item.
    }
    try {
      exitProgram();
    } catch (const ExitRequested&) {
      // Asked again while the printer was being reset: end at once.
    }
  }

 private:
  void startUp() {
    machine_.screen().clear(0x07);
    machine_.screen().cursor() = Cursor{};
    // The printer line is unlimited: the channel never adds a line end.
    kit_.INITWIND(0, 0, 8, 0, 0);
    // Date format 0 is taken as 1 (MM-DD-YYYY); the full stop is the
    // decimal point; no exit keys for single answers.
    input_.SETINPUT(0, 1, "");
    machine_.screen().cursor().hidden = true;
  }

  FeatureProcedures features() {
    FeatureProcedures procedures;
    procedures.regularLabels = [this] { runRegularLabels(kit_, input_, printer_, regularLabels_); };
    procedures.returnAddressLabels = [this] {
      runReturnAddressLabels(kit_, input_, printer_, returnAddresses_, borders_);
    };
    procedures.envelopes = [this] { runEnvelopes(kit_, input_, printer_, envelopes_, borders_); };
    procedures.mailingList = [this] { runMailingList(kit_, input_, printer_, directory_, mailingList_); };
    procedures.directoryPrintout = [this] { runDirectoryPrintout(kit_, input_, printer_, directory_); };
    procedures.customBorderEditor = [this] { EditCustomBorder(kit_, borders_); };
    return procedures;
  }

  void exitProgram() {
    // A blank light-grey-on-blue screen, as DOS gets it back.
    kit_.FASTPRT("", 1, 1, Colour::kLightGrey, Colour::kBlue);
    machine_.screen().clear(0x17);
    printer_.PRNRESET();
  }

  Machine& machine_;
  WindowKit kit_;
  InputKit input_;
  PrinterChannel printer_;
  DirectoryReader directory_;
  RegularLabelsData regularLabels_;
  ReturnAddressData returnAddresses_;
  EnvelopeData envelopes_;
  MailingListData mailingList_;
  BorderState borders_;
};

}  // namespace

void runProgram(Machine& machine) {
  Program program(machine);
  program.run();
}

}  // namespace tvx
