// PNG pages drawn side by side: the interpreter hands each page to a queue
// that worker threads draw from, and waits while the pages queued hold
// more memory than kQueuedBudget (pages being drawn included). Each image is written to a hidden file;
// only when the job has ended, and so its page count and the width of the
// page numbers is known, are the images put in place.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "tools/preview/memory_limit.h"
#include "tools/preview/output_file.h"
#include "tools/preview/output_files.h"
#include "tools/preview/page_renderer.h"
#include "tools/preview/png_writer.h"

namespace tvx::preview {
namespace {

constexpr size_t kQueuedBudget = size_t{64} << 20;
// Each worker holds one page image; together they stay within this much.
constexpr size_t kImageMemoryBudget = size_t{96} << 20;
constexpr unsigned kMaxWorkers = 8;

class PngPages final : public PageWriter {
 public:
  PngPages(const PaperStock& stock, double dpi, const std::string& path, const WriteOptions& options)
      : stock_(stock), dpi_(dpi), path_(path), options_(options) {}
  ~PngPages() override { stopWorkers(); }

  void takePage(const Sheet& sheet, Page&& page) override {
    std::unique_lock lock(lock_);
    if (workers_.empty()) start(sheet);
    const size_t index = taken_++;
    results_.emplace_back();
    if (failed_) return;  // the rest would fail the same way
    const size_t bytes = page.bytes();
    room_.wait(lock, [&] { return queuedBytes_ == 0 || queuedBytes_ + bytes <= kQueuedBudget || failed_; });
    queuedBytes_ += bytes;
    queue_.push_back({index, bytes, std::move(page)});
    ready_.notify_one();
  }

  WriteResult finish() override {
    stopWorkers();
    WriteResult result;
    const std::vector<std::string> all = pngFileNames(path_, taken_);
    size_t kept = 0;
    while (kept < results_.size() && results_[kept].file) ++kept;
    if (kept < results_.size()) {
      result.ok = false;
      const Result& failed = results_[kept];
      result.error = "cannot write " + all[kept] + ": " +
                     (failed.failure.empty() ? "not drawn" : failed.failure);
    }
    // The pages before a failure keep their place, numbered as far as they go.
    std::vector<std::unique_ptr<OutputFile>> files;
    for (size_t page = 0; page < kept; ++page) files.push_back(std::move(results_[page].file));
    results_.clear();
    return commitPngPages(files, path_, options_, std::move(result));
  }

 private:
  struct Queued {
    size_t index;
    size_t bytes;
    Page page;
  };
  struct Result {
    std::unique_ptr<OutputFile> file;  // written, hidden
    std::string failure;
  };

  void start(const Sheet& sheet) {
    sheet_ = sheet;
    const size_t imageBytes = static_cast<size_t>(pixelsFor(stock_.width, dpi_)) *
                              static_cast<size_t>(pixelsFor(stock_.pageLength, dpi_)) * 2;
    const size_t byMemory = std::max<size_t>(1, kImageMemoryBudget / std::max<size_t>(imageBytes, 1));
    const unsigned workers = static_cast<unsigned>(
        std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers, byMemory}));
    for (unsigned i = 0; i < workers; ++i) {
      try {
        workers_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;  // no room for another thread: the ones started do the work
      }
    }
    if (workers_.empty()) throw std::bad_alloc();
  }

  void stopWorkers() {
    {
      std::lock_guard lock(lock_);
      closing_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  void work() {
    std::unique_ptr<PageRenderer> renderer;
    std::unique_lock lock(lock_);
    for (;;) {
      ready_.wait(lock, [&] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      Queued job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      Result result = draw(renderer, job.page);
      job.page = Page{};  // let go of the page before the next is taken
      lock.lock();
      queuedBytes_ -= job.bytes;
      if (!result.file) failed_ = true;
      results_[job.index] = std::move(result);
      room_.notify_all();
    }
  }

  Result draw(std::unique_ptr<PageRenderer>& renderer, const Page& page) {
    Result result;
    try {
      if (!renderer)
        renderer = std::make_unique<PageRenderer>(sheet_, stock_, options_.outline, options_.text);
      Surface image = renderer->image(page, dpi_);
      auto file = std::make_unique<OutputFile>();
      if (file->openHidden(path_, result.failure)) {
        result.failure = writeGreyPng(image.get(), file->stream());
        if (result.failure.empty() && file->close(result.failure)) result.file = std::move(file);
      }
    } catch (const std::bad_alloc&) {
      result.failure = outOfMemoryText();
    }
    return result;
  }

  const PaperStock& stock_;
  const double dpi_;
  const std::string path_;
  const WriteOptions options_;
  Sheet sheet_;

  std::mutex lock_;
  std::condition_variable ready_, room_;
  std::deque<Queued> queue_;
  size_t queuedBytes_ = 0;
  bool closing_ = false;
  bool failed_ = false;
  size_t taken_ = 0;
  std::vector<Result> results_;  // by page
  std::vector<std::thread> workers_;
};

}  // namespace

std::unique_ptr<PageWriter> pngWriter(const PaperStock& stock, double dpi, const std::string& path,
                                      const WriteOptions& options) {
  return std::make_unique<PngPages>(stock, dpi, path, options);
}

}  // namespace tvx::preview
