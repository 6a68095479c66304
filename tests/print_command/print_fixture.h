#pragma once
// The screens and `torvenix print` side by side over one directory: a
// feature driven by keys through its screens on one test machine, the
// command run on another, and the printer bytes of each.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "borders/border_state.h"
#include "envelopes/envelopes.h"
#include "kit/files/directory_reader.h"
#include "labels/regular_labels.h"
#include "maillist/mailing_list.h"
#include "platform/posix/posix_services.h"
#include "print_command/print_command.h"
#include "printdir/directory_printout.h"
#include "retlabels/return_address_labels.h"
#include "tests/maillist/mailing_list_fixture.h"

namespace tvx::testing {

struct CommandRun {
  int status = -1;
  std::string message;
  std::string bytes;
};

struct ScreensAndCommand : FeatureScenario<PollingMachine> {
  // The entry files, the directories to print and the address files.
  TempDirectory dir;
  std::unique_ptr<DirectoryReader> reader;
  RegularLabelsData labels;
  ReturnAddressData returnAddresses;
  EnvelopeData envelopes;
  MailingListData mailingList;
  BorderState borders;

  ScreensAndCommand() {
    machine.setDos(makePosixDos(dir.path()));
    reader = std::make_unique<DirectoryReader>(machine.dos());
  }

  // The main menu's reset, then the feature until its quit item: what a
  // visit from the main menu sends.
  template <class Feature>
  void visit(Feature&& feature) {
    printer.PRNRESET();
    runScript(feature);
  }
  void visitLabels() {
    visit([this] { runRegularLabels(kit, input, printer, labels); });
  }
  void visitReturnAddresses() {
    visit([this] { runReturnAddressLabels(kit, input, printer, returnAddresses, borders); });
  }
  void visitEnvelopes() {
    visit([this] { runEnvelopes(kit, input, printer, envelopes, borders); });
  }
  void visitMailingList() {
    visit([this] { runMailingList(kit, input, printer, *reader, mailingList); });
  }
  void visitDirectoryPrintout() {
    visit([this] { runDirectoryPrintout(kit, input, printer, *reader); });
  }

  // `torvenix print ARGUMENTS` on a machine of its own over the same
  // directory, with `standardInput` as its input. Its machine has no key
  // to give: a command that waited for one would end the run.
  CommandRun command(const std::vector<std::string>& arguments, const std::string& standardInput = "",
                     const std::function<void(TestPrinterPort&)>& printerSetUp = {}) {
    CommandRun run;
    const ParsedPrintCommand parsed = parsePrintCommand(arguments, textInput(standardInput));
    if (parsed.outcome != ParsedPrintCommand::Outcome::kRun) {
      run.status = kUsageError;
      run.message = parsed.text;
      return run;
    }
    TestMachine own;
    // --dir, as the program opens it, from the test's directory.
    const std::string& listed = parsed.request.directory;
    own.setDos(makePosixDos(listed.empty() ? dir.path() : dir / listed));
    if (printerSetUp) printerSetUp(own.printer());
    run.status = runPrintRequest(own, parsed.request, run.message);
    run.bytes = own.printer().bytes();
    return run;
  }
};

}  // namespace tvx::testing
