#pragma once
// What `torvenix print KIND [OPTIONS]` asks for, once its options have been
// read and checked: one job of one feature, as the feature's screens would
// have made it, and where its bytes go.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "labels/label_job.h"
#include "retlabels/return_address_job.h"

namespace tvx {

enum class PrintKind { kLabel, kReturnLabels, kEnvelope, kMailingList, kDirectory };

struct ReturnLabelsRequest {
  std::array<std::string, 3> lines;
  int borderNumber = kDefaultBorderNumber;
  std::optional<PrinterPins> pins;
  ReturnAddressStock stock = ReturnAddressStock::kLabels;
  int copies = 1;
};

struct EnvelopeRequest {
  std::string returnAddressFile;  // --from
  std::string addresseeFile;      // --to
  int borderNumber = kDefaultBorderNumber;
  std::optional<PrinterPins> pins;
};

struct MailingListRequest {
  bool all = false;
  std::vector<std::string> names;  // the entries named, CP437
  std::string from;                // resume at this entry; empty: from the first
};

struct PrintRequest {
  PrintKind kind = PrintKind::kLabel;
  std::string printerTarget;  // --lpt1, empty: LPT1.PRN
  bool dryRun = false;
  std::string directory;  // --dir of the mailing list, empty: the current one

  LabelJob label;
  ReturnLabelsRequest returnLabels;
  EnvelopeRequest envelope;
  MailingListRequest mailingList;
  std::string directoryName;  // the directory of a printout, CP437
};

}  // namespace tvx
