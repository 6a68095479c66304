#include "platform/posix/printer_port_status.h"

#include <linux/lp.h>

#include "platform/printer_port.h"

namespace tvx {
namespace {

// One status line of the port and the BIOS bit it becomes. The BIOS reads the
// status register and flips the two lines that are active low (acknowledge
// and error), so that every bit of its byte means "yes" when set. The busy
// line is already inverted by the port hardware: set means not busy.
struct StatusLine {
  int lpBit;
  uint8_t biosBit;
  bool activeLow;
};

constexpr StatusLine kStatusLines[] = {
    {LP_PBUSY, printer_status::kNotBusy, false},     {LP_PACK, printer_status::kAcknowledge, true},
    {LP_POUTPA, printer_status::kOutOfPaper, false}, {LP_PSELECD, printer_status::kSelected, false},
    {LP_PERRORP, printer_status::kIoError, true},
};

// The lines a USB printer reports; the others do not exist there and read as
// an idle port would give them (not busy, no acknowledge pulse).
constexpr int kUsbLines = LP_POUTPA | LP_PSELECD | LP_PERRORP;
constexpr int kIdleLines = LP_PBUSY | LP_PACK;

// A queue's state reasons and the status the port would show for them; the
// first that matches wins. Reasons carry a severity suffix ("-error",
// "-warning", "-report"), which is matched too.
struct CupsReason {
  const char* keyword;
  uint8_t status;
};

constexpr uint8_t kOffLine = printer_status::kNotBusy | printer_status::kIoError;
constexpr uint8_t kNoPaper = printer_status::kNotBusy | printer_status::kOutOfPaper |
                             printer_status::kIoError;

constexpr CupsReason kCupsReasons[] = {
    {"media-empty", kNoPaper}, {"media-needed", kNoPaper}, {"media-jam", kOffLine},
    {"offline", kOffLine},     {"paused", kOffLine},       {"shutdown", kOffLine},
};

constexpr int kCupsStopped = 5;

bool hasReason(const std::string& reasons, const std::string& keyword) {
  size_t at = 0;
  while ((at = reasons.find(keyword, at)) != std::string::npos) {
    bool startsWord = at == 0 || reasons[at - 1] == ',';
    size_t end = at + keyword.size();
    bool endsWord = end == reasons.size() || reasons[end] == ',' || reasons[end] == '-';
    if (startsWord && endsWord) return true;
    at = end;
  }
  return false;
}

}  // namespace

uint8_t biosStatusFromCupsState(int printerState, const std::string& reasons, bool acceptingJobs) {
  for (const CupsReason& reason : kCupsReasons)
    if (hasReason(reasons, reason.keyword)) return reason.status;
  if (printerState == kCupsStopped || !acceptingJobs) return kOffLine;
  return printer_status::kReady;
}

uint8_t biosStatusFromQueue(const QueueState& queue) {
  if (!queue.answered || !queue.exists) return printer_status::kNotConnected;
  return biosStatusFromCupsState(queue.state, queue.reasons, queue.accepting);
}

namespace {

// What the user is told for a queue not ready, first match wins; %s is the
// queue's name.
struct QueueTrouble {
  bool (*applies)(const QueueState& queue);
  const char* text;
};

constexpr QueueTrouble kQueueTroubles[] = {
    {[](const QueueState& q) { return q.state == kCupsStopped || hasReason(q.reasons, "paused"); },
     "The queue '%s' is paused (cupsenable %s)"},
    {[](const QueueState& q) { return !q.accepting; },
     "The queue '%s' is not accepting jobs (cupsaccept %s)"},
    {[](const QueueState& q) {
       return hasReason(q.reasons, "media-empty") || hasReason(q.reasons, "media-needed");
     },
     "The queue '%s' is out of paper"},
    {[](const QueueState& q) { return hasReason(q.reasons, "media-jam"); }, "The queue '%s' has a paper jam"},
    {[](const QueueState& /*q*/) { return true; }, "The queue '%s' is off line"},
};

std::string withName(const char* text, const std::string& name) {
  std::string result;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] == 's') {
      result += name;
      ++c;
    } else {
      result += *c;
    }
  }
  return result;
}

}  // namespace

std::string cupsNotReadyReason(const std::string& name, const QueueState& queue) {
  if (!queue.answered) return kSchedulerDoesNotAnswer;
  const std::string shown = name.empty() ? "(default)" : name;
  if (!queue.exists) return withName("The queue '%s' was deleted", shown);
  if (biosStatusFromQueue(queue) == printer_status::kReady) return "";
  for (const QueueTrouble& trouble : kQueueTroubles)
    if (trouble.applies(queue)) return withName(trouble.text, shown);
  return "";
}

uint8_t biosStatusFromLpStatus(int lpStatus, LpStatusSource source) {
  if (source == LpStatusSource::kUsbPrinter) lpStatus = (lpStatus & kUsbLines) | kIdleLines;
  uint8_t status = 0;
  for (const StatusLine& line : kStatusLines) {
    bool high = (lpStatus & line.lpBit) != 0;
    if (high != line.activeLow) status |= line.biosBit;
  }
  return status;
}

}  // namespace tvx
