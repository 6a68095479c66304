// A CUPS queue as the printer: one raw job per print job, readiness from the
// queue's own state, and a job that CUPS aborts or cancels reported with
// CUPS's message. The server is the one libcups finds (CUPS_SERVER,
// client.conf, the local scheduler).
//
// Bytes are kept until the job ends, as for a command: a job that moved the
// paper becomes a CUPS job then; mode bytes alone (the resets before each
// menu) go with the next job and at exit are no job.
#include <cups/cups.h>

#include <algorithm>
#include <list>
#include <thread>

#include "platform/posix/printer_port_status.h"
#include "platform/posix/printer_port_targets.h"

namespace tvx::printer_port {
namespace {

using Clock = std::chrono::steady_clock;

// How often the jobs handed to CUPS are looked at: each look is a request to
// the server.
constexpr std::chrono::milliseconds kJobLookInterval{300};

// The state of one job as CUPS tells it.
struct JobState {
  int state = 0;  // IPP_JSTATE_*; 0 when the server did not answer
  std::string message;
};

JobState jobState(int jobId) {
  JobState result;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (response == nullptr) return result;
  if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
    result.state = ippGetInteger(state, 0);
  for (const char* name : {"job-printer-state-message", "job-state-message"}) {
    ipp_attribute_t* message = ippFindAttribute(response, name, IPP_TAG_TEXT);
    const char* text = message ? ippGetString(message, 0, nullptr) : nullptr;
    if (text != nullptr && *text != '\0') {
      result.message = text;
      break;
    }
  }
  ippDelete(response);
  return result;
}

class CupsPort : public JobPort {
 public:
  explicit CupsPort(std::string queue) : queue_(std::move(queue)) {}

  uint8_t status() override {
    tend();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
    if (dest == nullptr) return printer_status::kNotConnected;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* reasons = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    uint8_t status = biosStatusFromCupsState(state ? std::atoi(state) : 3, reasons ? reasons : "",
                                             accepting == nullptr || std::string(accepting) != "false");
    cupsFreeDests(1, dest);
    return status;
  }

  std::string description() const override { return "cups:" + queue_; }

  bool jobsUnsettled() override {
    tend();
    return !submitted_.empty();
  }

 protected:
  void take(std::string_view bytes) override { job_.append(bytes); }

  int outputFd(std::string& reason) override {
    reason = "no output descriptor";
    return -1;
  }

  void dropJob() override { job_.clear(); }

  bool endJob(std::string& reason) override {
    if (!movesPaper(job_)) return true;
    std::string job;
    job.swap(job_);
    return submit(job, reason);
  }

  void tend() override {
    if (submitted_.empty()) return;
    auto now = Clock::now();
    if (now - lastLook_ < kJobLookInterval) return;
    lastLook_ = now;
    lookAtJobs();
  }

  void addWaits(PortWaits& waits) const override {
    if (!submitted_.empty()) waits.lookAgainWithin(static_cast<int>(kJobLookInterval.count()));
  }

  void finish(Clock::time_point deadline, std::vector<std::string>& /*leftBehind*/) override {
    job_.clear();  // mode bytes only: no job
    // Jobs CUPS has accepted are its own to finish; the grace only lets a
    // failure that comes at once reach the exit line.
    while (!submitted_.empty() && Clock::now() < deadline) {
      lookAtJobs();
      if (!submitted_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

 private:
  const char* destination() { return queue_.empty() ? cupsGetDefault() : queue_.c_str(); }

  bool submit(const std::string& job, std::string& reason) {
    const char* name = destination();
    if (name == nullptr) {
      reason = "CUPS has no default destination";
      return false;
    }
    int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, name, "torvenix", 0, nullptr);
    if (jobId == 0) {
      reason = cupsLastErrorString();
      return false;
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name, jobId, "torvenix", CUPS_FORMAT_RAW, 1) ==
                    HTTP_STATUS_CONTINUE &&
                cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.data(), job.size()) == HTTP_STATUS_CONTINUE;
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name) != IPP_STATUS_OK || !sent) {
      reason = cupsLastErrorString();
      cupsCancelJob(name, jobId);
      return false;
    }
    countBytes(job.size());
    submitted_.push_back(jobId);
    return true;
  }

  void lookAtJobs() {
    for (auto job = submitted_.begin(); job != submitted_.end();) {
      JobState state = jobState(*job);
      if (state.state == IPP_JSTATE_ABORTED || state.state == IPP_JSTATE_CANCELED) {
        std::string word = state.state == IPP_JSTATE_ABORTED ? "aborted" : "cancelled";
        lateFailure(state.message.empty() ? "CUPS " + word + " job " + std::to_string(*job) : state.message);
        job = submitted_.erase(job);
      } else if (state.state == IPP_JSTATE_COMPLETED || state.state == 0) {
        job = submitted_.erase(job);
      } else {
        ++job;
      }
    }
  }

  std::string queue_;
  std::string job_;
  std::list<int> submitted_;
  Clock::time_point lastLook_{};
};

}  // namespace

std::unique_ptr<PrinterPort> makeCupsPort(const std::string& queue) {
  return std::make_unique<CupsPort>(queue);
}

}  // namespace tvx::printer_port
