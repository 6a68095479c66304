// Running a checked request: every value that could still be refused (files,
// entries, directories) is looked at before the first byte goes out, then
// the feature's own job builder sends the job, framed by the printer resets
// the screens send around it.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "envelopes/envelope_job.h"
#include "kit/files/directory_reader.h"
#include "kit/files/disk_error_box.h"
#include "kit/windows/window_kit.h"
#include "maillist/entry_labels_job.h"
#include "platform/cp437.h"
#include "print_command/field_text.h"
#include "print_command/print_command.h"
#include "printdir/directory_job.h"
#include "printer/escp.h"

namespace tvx {
namespace {

constexpr size_t kReturnAddressWidth = 24;
constexpr size_t kAddresseeWidth = 30;
constexpr char kEntryExtensionLower[] = ".ml6";
constexpr size_t kLongestAddressFile = kLongestLinesText;
// A mailing list's labels go to the port in runs of this size: one write
// for some 900 labels instead of one each.
constexpr size_t kLabelBatchBytes = 64 * 1024;
// Entries that could not be read named in the message; the rest are counted.
constexpr size_t kFailuresNamed = 10;

// The resets a visit of each feature sends around its job with the printer
// ready: the main menu's before every feature, then the feature's own on
// entering and on leaving.
struct VisitResets {
  std::string_view entering;
  std::string_view leaving;
};
VisitResets visitResets(PrintKind kind) {
  switch (kind) {
    case PrintKind::kLabel:
    case PrintKind::kEnvelope: return {escp::kPrinterReset, {}};
    case PrintKind::kDirectory: return {escp::kDirectoryReset, escp::kDirectoryReset};
    case PrintKind::kReturnLabels:
    case PrintKind::kMailingList: break;
  }
  return {};
}

std::string fileError(int error) {
  switch (error) {
    case file_error::kFileNotFound: return "file not found";
    case file_error::kEndOfFile: return "fewer than five lines";
    case file_error::kPermissionDenied: return "permission denied";
    case file_error::kAmbiguousName: return "more than one file has this name in another case";
    default: return diskErrorReason(error);
  }
}

bool endsWithEntryExtension(const std::string& path) {
  std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == kEntryExtensionLower;
}

// The lines of a file given for an envelope: an entry file's (PC characters)
// or a text file's (UTF-8), checked as the envelope's fields.
bool readAddressFile(const std::string& path, size_t width, std::vector<std::string>& fields,
                     std::string& error) {
  // Five short lines: a pipe, a device or a file of this size is no address.
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure) ||
      std::filesystem::file_size(path, failure) > kLongestAddressFile) {
    error = path + ": not a text file of an address";
    return false;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  std::string contents(kLongestAddressFile + 1, '\0');
  if (file) contents.resize(std::fread(contents.data(), 1, contents.size(), file.get()));
  if (!file || std::ferror(file.get())) {
    error = path + ": cannot be read";
    return false;
  }
  if (contents.size() > kLongestAddressFile) {  // it grew since it was looked at
    error = path + ": not a text file of an address";
    return false;
  }
  std::vector<std::string> lines;
  const bool entryFile = endsWithEntryExtension(path);
  if (entryFile) {
    EntryLines entry;
    const int count = splitEntryFile(contents, entry);
    lines.assign(entry.begin(), entry.begin() + count);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
  } else {
    lines = textLines(contents).value_or(std::vector<std::string>{});  // no longer than kLongestLinesText
  }
  std::string reason;
  if (!fillFields(lines, width, entryFile, "line", fields, reason)) {
    error = path + ": " + reason;
    return false;
  }
  return true;
}

bool envelopeData(const EnvelopeRequest& request, EnvelopeData& data, std::string& error) {
  std::vector<std::string> returnAddress(kEnvelopeReturnLines);
  std::vector<std::string> addressee(kEnvelopeAddresseeLines);
  if (!request.returnAddressFile.empty() &&
      !readAddressFile(request.returnAddressFile, kReturnAddressWidth, returnAddress, error))
    return false;
  if (!readAddressFile(request.addresseeFile, kAddresseeWidth, addressee, error)) return false;
  std::copy(returnAddress.begin(), returnAddress.end(), data.EnvelopeLines.begin());
  std::copy(addressee.begin(), addressee.end(), data.EnvelopeLines.begin() + kEnvelopeReturnLines);
  return true;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The listing row of an entry named with or without its extension, in any
// case; 0 when there is none.
int entryRow(const DirectoryReader& reader, const std::string& name) {
  const std::string wanted = upper(name);
  for (int row = 1; row <= reader.count(); ++row) {
    const std::string listed = upper(reader.names()[static_cast<size_t>(row)]);
    if (listed == wanted || listed == wanted + kEntryExtension) return row;
  }
  return 0;
}

// The files of the run in list order: every entry, or the named ones (as
// marks, so each once), from the entry of --from on.
bool entryFiles(const DirectoryReader& reader, const MailingListRequest& request,
                std::vector<DosFileName>& files, std::string& error) {
  std::set<int> rows;
  for (int row = 1; row <= reader.count() && request.all; ++row) rows.insert(row);
  for (const std::string& name : request.names) {
    const int row = entryRow(reader, name);
    if (row == 0) {
      error = "no entry file '" + cp437::toUtf8(name) + "' here";
      return false;
    }
    rows.insert(row);
  }
  int first = 1;
  if (!request.from.empty()) {
    first = entryRow(reader, request.from);
    if (first == 0 || rows.count(first) == 0) {
      error = "--from: '" + cp437::toUtf8(request.from) + "' is not among the entries to print";
      return false;
    }
  }
  for (int row : rows)
    if (row >= first) files.push_back(DosFileName::listed(reader.entryNames()[static_cast<size_t>(row)]));
  return true;
}

class Runner {
 public:
  Runner(Machine& machine, const PrintRequest& request, std::string& message)
      : kit_(machine), printer_(kit_), reader_(machine.dos()), request_(request), message_(message) {
    reader_.setErrorReporter([this](int error) { directoryError_ = diskErrorFromDirectory(error); });
  }

  int run() {
    // Everything a choice needs is read before the printer gets a byte.
    if (!prepare()) return kUsageError;
    if (!printer_.PRNSTAT()) {
      message_ = "the printer is not ready (off line, out of paper or switched off)";
      return kJobFailed;
    }
    printer_.PRNRESET();
    const VisitResets resets = visitResets(request_.kind);
    if (!resets.entering.empty()) printer_.PRNRESET(resets.entering);
    // The larger label's panel is built afresh when it is chosen, with its
    // own reset.
    if (request_.kind == PrintKind::kLabel && request_.label.size == LabelSize::ENTRYTWO) printer_.PRNRESET();
    // The resets are the job's first bytes: a failure there fails the job
    // (the port drops the rest of it), and a job that starts afresh must not
    // forget it.
    const bool sent = !printer_.takeWriteFailure() && send();
    if (!resets.leaving.empty()) printer_.PRNRESET(resets.leaving);
    if (!sent) {
      const JobFailure failure = kit_.machine().printerPort().lastFailure();
      message_ = "the job was not finished" + (failure.reason.empty() ? "" : ": " + failure.reason);
      return kJobFailed;
    }
    if (!readFailures_.empty()) {
      message_ = readFailures_;
      if (readFailureCount_ > kFailuresNamed)
        message_ += "; and " + std::to_string(readFailureCount_ - kFailuresNamed) + " more entries";
      return kJobFailed;
    }
    return kPrinted;
  }

 private:
  bool prepare() {
    switch (request_.kind) {
      case PrintKind::kLabel:
      case PrintKind::kReturnLabels: return true;  // their options hold all they need
      case PrintKind::kEnvelope: return envelopeData(request_.envelope, envelope_, message_);
      case PrintKind::kMailingList: return prepareEntries();
      case PrintKind::kDirectory: return prepareDirectory();
    }
    return false;
  }

  bool prepareEntries() {
    if (listEntryFiles(reader_) == 0) {
      message_ = directoryError_ != 0 ? std::string(diskErrorReason(directoryError_))
                                      : "no entry files (*" + std::string(kEntryExtension) + ") here";
      return false;
    }
    const bool chosen = entryFiles(reader_, request_.mailingList, entryFiles_, message_);
    reader_.release();
    return chosen;
  }

  bool prepareDirectory() {
    directory_ = directoryJob(request_.directoryName);
    if (countDirectoryFiles(reader_, directory_) != 0) return true;
    const std::string name = cp437::toUtf8(request_.directoryName);
    message_ = name + ": " + (directoryError_ != 0 ? diskErrorReason(directoryError_) : "no files");
    return false;
  }

  bool send() {
    switch (request_.kind) {
      case PrintKind::kLabel: return sendLabelJob(printer_, request_.label);
      case PrintKind::kReturnLabels: {
        const ReturnLabelsRequest& r = request_.returnLabels;
        return sendReturnAddressJob(printer_, borders_,
                                    returnAddressJob(r.lines, r.borderNumber, labelFeeds(*r.pins), r.stock,
                                                     r.copies));
      }
      case PrintKind::kEnvelope:
        return sendEnvelope(printer_, borders_, envelope_, request_.envelope.borderNumber);
      case PrintKind::kMailingList: return sendEntries();
      case PrintKind::kDirectory: return sendDirectoryPrintout(printer_, reader_, directory_);
    }
    return false;
  }

  bool sendEntries() {
    EntryLines entry{};
    bool failed = false;
    size_t reading = 0;  // the run asks before each file, in order
    EntryLabelsRun run;
    run.stopBeforeLabel = [&] {
      ++reading;
      return failed;
    };
    run.labelFailed = [&failed] { failed = true; };
    run.batchBytes = kLabelBatchBytes;
    size_t reported = 0;  // each file's first failure is the one told
    auto report = [&](int error) {
      if (reported == reading) return;
      reported = reading;
      if (++readFailureCount_ > kFailuresNamed) return;
      if (!readFailures_.empty()) readFailures_ += "; ";
      readFailures_ += cp437::toUtf8(entryFiles_[reading - 1].text) + ": " + fileError(error);
    };
    return sendEntryLabels(printer_, kit_.machine().dos(), entryFiles_, entry, report, run) && !failed;
  }

  WindowKit kit_;
  PrinterChannel printer_;
  DirectoryReader reader_;
  const PrintRequest& request_;
  std::string& message_;
  int directoryError_ = 0;
  BorderState borders_;  // no custom border: it lives only in a run of the screens
  EnvelopeData envelope_;
  std::vector<DosFileName> entryFiles_;
  DirectoryJob directory_;
  std::string readFailures_;  // the first kFailuresNamed entries that could not be read
  size_t readFailureCount_ = 0;
};

}  // namespace

int runPrintRequest(Machine& machine, const PrintRequest& request, std::string& message) {
  Runner runner(machine, request, message);
  return runner.run();
}

}  // namespace tvx
