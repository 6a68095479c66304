// A CUPS queue as the printer: one raw job per print job, readiness from the
// queue's own state (with the reason told when it is not ready), and a job
// that CUPS aborts or cancels reported with CUPS's message. The server is the
// one libcups finds (CUPS_SERVER, client.conf, the local scheduler).
//
// Bytes are kept until the job ends, as for a command: a job that moved the
// paper becomes a CUPS job then; mode bytes alone (the resets before each
// menu) go with the next job and at exit are no job.
//
// Every request goes to the scheduler from a worker thread. The screen waits
// for an answer at most kAnswerLimit: a scheduler that is stopped or hung is
// a printer not ready, and the program stays free to take keys and to end.
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <vector>

#include "platform/posix/cups_library.h"
#include "platform/posix/cups_worker.h"
#include "platform/posix/printer_port_status.h"
#include "platform/posix/printer_port_targets.h"

namespace tvx::printer_port {
namespace {

using Clock = std::chrono::steady_clock;

// The longest the screen waits for the scheduler's answer.
constexpr std::chrono::milliseconds kAnswerLimit{200};
// How long the check of the queue at start may take before the target is
// taken as it is.
constexpr std::chrono::milliseconds kStartLimit{1000};
// How often the jobs handed to CUPS are looked at: each look is a request to
// the server.
constexpr std::chrono::milliseconds kJobLookInterval{300};
constexpr std::chrono::milliseconds kExitLook{100};

constexpr int kCupsIdle = 3;

// The queues the scheduler has, and which is the default.
struct QueueList {
  bool answered = false;
  std::vector<std::string> names;
  std::string defaultName;
};

// A job handed over, or why it could not be.
struct Submission {
  int jobId = 0;  // 0: it failed
  size_t bytes = 0;
  std::string reason;
};

// What one look at a job found.
struct JobState {
  int jobId = 0;
  int state = 0;  // IPP_JSTATE_*; 0 when the server did not answer
  std::string message;
};

// Answers from the worker, taken by the port on the screen's thread.
struct Inbox {
  std::mutex lock;
  QueueState queue;
  QueueList list;
  std::vector<Submission> submissions;
  std::vector<JobState> jobs;
};

// The scheduler's queues (CUPS-Get-Printers, names only: no browsing of the
// network, which would take its own time) and the default destination.
QueueList listQueues(const CupsLibrary& cups) {
  QueueList list;
  ipp_t* request = cups.newRequest(IPP_OP_CUPS_GET_PRINTERS);
  const char* wanted[] = {"printer-name"};
  cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
  ipp_t* response = cups.doRequest(CUPS_HTTP_DEFAULT, request, "/");
  // No queue at all is an answer too ("not found").
  list.answered = response != nullptr || cups.lastError() == IPP_STATUS_ERROR_NOT_FOUND;
  if (response == nullptr) return list;
  for (ipp_attribute_t* attribute = cups.firstAttribute(response); attribute != nullptr;
       attribute = cups.nextAttribute(response)) {
    const char* name = cups.getName(attribute);
    if (name != nullptr && std::string(name) == "printer-name")
      list.names.emplace_back(cups.getString(attribute, 0, nullptr));
  }
  cups.deleteMessage(response);
  std::sort(list.names.begin(), list.names.end());
  if (const char* name = cups.getDefault(CUPS_HTTP_DEFAULT)) list.defaultName = name;
  return list;
}

QueueState readQueue(const CupsLibrary& cups, const std::string& name) {
  QueueState queue;
  cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
  if (dest == nullptr) {
    queue.answered = cups.lastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    return queue;
  }
  queue.answered = true;
  queue.exists = true;
  const char* state = cups.getOption("printer-state", dest->num_options, dest->options);
  const char* reasons = cups.getOption("printer-state-reasons", dest->num_options, dest->options);
  const char* accepting = cups.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  queue.state = state ? std::atoi(state) : kCupsIdle;
  queue.reasons = reasons ? reasons : "";
  queue.accepting = accepting == nullptr || std::string(accepting) != "false";
  cups.freeDests(1, dest);
  return queue;
}

Submission submit(const CupsLibrary& cups, const std::string& queue, const std::string& job) {
  Submission result;
  const char* name = queue.empty() ? nullptr : queue.c_str();
  cups_dest_t* dest = name == nullptr ? cups.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr) : nullptr;
  std::string defaultName = dest != nullptr ? dest->name : "";
  if (dest != nullptr) cups.freeDests(1, dest);
  if (name == nullptr) name = defaultName.empty() ? nullptr : defaultName.c_str();
  if (name == nullptr) {
    result.reason = "CUPS has no default destination";
    return result;
  }
  const int jobId = cups.createJob(CUPS_HTTP_DEFAULT, name, "torvenix", 0, nullptr);
  if (jobId == 0) {
    result.reason = cups.lastErrorString();
    return result;
  }
  const bool sent = cups.startDocument(CUPS_HTTP_DEFAULT, name, jobId, "torvenix", CUPS_FORMAT_RAW, 1) ==
                        HTTP_STATUS_CONTINUE &&
                    cups.writeRequestData(CUPS_HTTP_DEFAULT, job.data(), job.size()) == HTTP_STATUS_CONTINUE;
  if (cups.finishDocument(CUPS_HTTP_DEFAULT, name) != IPP_STATUS_OK || !sent) {
    result.reason = cups.lastErrorString();
    cups.cancelJob(CUPS_HTTP_DEFAULT, name, jobId, 0);
    return result;
  }
  result.jobId = jobId;
  result.bytes = job.size();
  return result;
}

JobState lookAtJob(const CupsLibrary& cups, int jobId) {
  JobState result;
  result.jobId = jobId;
  ipp_t* request = cups.newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
  cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.user());
  ipp_t* response = cups.doRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (response == nullptr) return result;
  if (ipp_attribute_t* state = cups.findAttribute(response, "job-state", IPP_TAG_ENUM))
    result.state = cups.getInteger(state, 0);
  for (const char* name : {"job-printer-state-message", "job-state-message"}) {
    ipp_attribute_t* message = cups.findAttribute(response, name, IPP_TAG_TEXT);
    const char* text = message ? cups.getString(message, 0, nullptr) : nullptr;
    if (text != nullptr && *text != '\0') {
      result.message = text;
      break;
    }
  }
  cups.deleteMessage(response);
  return result;
}

std::string joined(const std::vector<std::string>& names) {
  if (names.empty()) return "no queues";
  std::string text = "queues: ";
  for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

class CupsPort : public JobPort {
 public:
  CupsPort(const CupsLibrary& cups, std::string queue)
      : worker_(cups), queue_(std::move(queue)), inbox_(std::make_shared<Inbox>()) {}

  // The queue named must be one the scheduler has (`cups:` alone: it must
  // have a default); false with `error` set when it answered otherwise. A
  // scheduler that does not answer in time is taken as a printer not ready.
  bool checkQueue(std::string& error) {
    if (!worker_.started()) {
      error = "cannot start the CUPS client: " + std::string(std::strerror(errno));
      return false;
    }
    auto inbox = inbox_;
    const uint64_t request = worker_.post([inbox](const CupsLibrary& cups) {
      QueueList list = listQueues(cups);
      std::lock_guard<std::mutex> held(inbox->lock);
      inbox->list = std::move(list);
    });
    if (!worker_.waitFor(request, kStartLimit)) return true;
    std::lock_guard<std::mutex> held(inbox_->lock);
    const QueueList& list = inbox_->list;
    if (!list.answered) return true;
    if (queue_.empty()) {
      if (!list.defaultName.empty()) name_ = list.defaultName;
      else error = "CUPS has no default queue (" + joined(list.names) + ")";
    } else if (std::find(list.names.begin(), list.names.end(), queue_) == list.names.end()) {
      error = "no CUPS queue '" + queue_ + "' (" + joined(list.names) + ")";
    }
    return error.empty();
  }

  uint8_t status() override {
    tend();
    if (statusRequest_ == 0 || worker_.finished(statusRequest_)) {
      auto inbox = inbox_;
      const std::string name = queueName();
      statusRequest_ = worker_.post([inbox, name](const CupsLibrary& cups) {
        QueueState queue = readQueue(cups, name);
        std::lock_guard<std::mutex> held(inbox->lock);
        inbox->queue = std::move(queue);
      });
    }
    QueueState queue;
    if (worker_.waitFor(statusRequest_, kAnswerLimit)) {
      std::lock_guard<std::mutex> held(inbox_->lock);
      queue = inbox_->queue;
    }
    notReady_ = cupsNotReadyReason(queueName(), queue);
    return biosStatusFromQueue(queue);
  }

  std::string notReadyReason() const override { return notReady_; }

  std::string description() const override { return "cups:" + queue_; }

  bool jobsUnsettled() override {
    tend();
    return submitting_ > 0 || !submitted_.empty();
  }

 protected:
  void take(std::string_view bytes) override {
    if (job_.empty()) job_ = jobStart(bytes);
    job_.append(bytes);
  }

  int outputFd(std::string& reason) override {
    reason = "no output descriptor";
    return -1;
  }

  void dropJob() override { job_.clear(); }

  bool endJob(std::string& /*reason*/) override {
    if (!movesPaper(job_)) return true;
    std::string job;
    job.swap(job_);
    ++submitting_;
    auto inbox = inbox_;
    worker_.post([inbox, name = queueName(), job = std::move(job)](const CupsLibrary& cups) {
      Submission result = submit(cups, name, job);
      std::lock_guard<std::mutex> held(inbox->lock);
      inbox->submissions.push_back(std::move(result));
    });
    return true;
  }

  void tend() override {
    worker_.drain();
    takeAnswers();
    if (submitted_.empty() || (lookRequest_ != 0 && !worker_.finished(lookRequest_))) return;
    const auto now = Clock::now();
    if (now - lastLook_ < kJobLookInterval) return;
    lastLook_ = now;
    auto inbox = inbox_;
    std::vector<int> jobs(submitted_.begin(), submitted_.end());
    lookRequest_ = worker_.post([inbox, jobs](const CupsLibrary& cups) {
      for (int jobId : jobs) {
        JobState state = lookAtJob(cups, jobId);
        std::lock_guard<std::mutex> held(inbox->lock);
        inbox->jobs.push_back(std::move(state));
      }
    });
  }

  void addWaits(PortWaits& waits) const override {
    if (worker_.busy() || submitting_ > 0) waits.watches.push_back({worker_.wakeDescriptor(), false});
    if (!submitted_.empty()) waits.lookAgainWithin(static_cast<int>(kJobLookInterval.count()));
  }

  void finish(Clock::time_point deadline, std::vector<std::string>& /*leftBehind*/) override {
    job_.clear();  // mode bytes only: no job
    // Jobs CUPS has accepted are its own to finish; the grace only lets a
    // failure that comes at once reach the exit line.
    while (jobsUnsettled() && Clock::now() < deadline) {
      pollfd wake{worker_.wakeDescriptor(), POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      ::poll(&wake, 1, static_cast<int>(std::clamp(left, std::chrono::milliseconds(1), kExitLook).count()));
    }
    // Jobs the scheduler never took are failed jobs, for the reason it gave.
    for (; submitting_ > 0; --submitting_) lateFailure(kSchedulerDoesNotAnswer);
  }

 private:
  // The queue asked for, or the default found at start.
  std::string queueName() const { return queue_.empty() ? name_ : queue_; }

  void takeAnswers() {
    std::vector<Submission> submissions;
    std::vector<JobState> jobs;
    {
      std::lock_guard<std::mutex> held(inbox_->lock);
      submissions.swap(inbox_->submissions);
      jobs.swap(inbox_->jobs);
    }
    for (const Submission& submission : submissions) {
      --submitting_;
      if (submission.jobId == 0) {
        lateFailure(submission.reason);
        continue;
      }
      countBytes(submission.bytes);
      submitted_.push_back(submission.jobId);
    }
    for (const JobState& job : jobs) noteJobState(job);
  }

  void noteJobState(const JobState& job) {
    auto at = std::find(submitted_.begin(), submitted_.end(), job.jobId);
    if (at == submitted_.end()) return;
    if (job.state == IPP_JSTATE_ABORTED || job.state == IPP_JSTATE_CANCELED) {
      const std::string word = job.state == IPP_JSTATE_ABORTED ? "aborted" : "cancelled";
      lateFailure(job.message.empty() ? "CUPS " + word + " job " + std::to_string(job.jobId) : job.message);
      submitted_.erase(at);
    } else if (job.state == IPP_JSTATE_COMPLETED || job.state == 0) {
      submitted_.erase(at);
    }
  }

  CupsWorker worker_;
  std::string queue_;
  std::string name_;  // the default queue's name, when `cups:` alone
  std::shared_ptr<Inbox> inbox_;
  std::string job_;
  int submitting_ = 0;  // jobs posted to the worker, not yet answered
  std::list<int> submitted_;
  uint64_t statusRequest_ = 0;
  uint64_t lookRequest_ = 0;
  Clock::time_point lastLook_{};
  std::string notReady_;
};

}  // namespace

std::unique_ptr<PrinterPort> makeCupsPort(const std::string& queue, std::string& error) {
  const CupsLibrary* cups = loadCupsLibrary(error);
  if (cups == nullptr) return nullptr;
  auto port = std::make_unique<CupsPort>(*cups, queue);
  if (!port->checkQueue(error)) return nullptr;
  return port;
}

}  // namespace tvx::printer_port
