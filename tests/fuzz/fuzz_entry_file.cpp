// Fuzz target for the mailing list's entry files: any bytes (binary
// garbage, NULs, lone CRs or LFs, lines of any length) as the contents of an
// entry file. Checks that splitting takes at most five lines, none holding a
// line end, each a piece of the file in order; that the lines written back
// read back the same; and that reading the file from a real directory gives
// the lines the split gave, keeps the old text of every line the file lacks
// and reports each missing line once.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "maillist/entry_file.h"
#include "platform/posix/posix_services.h"
#include "tests/fuzz/fuzz_input.h"

using namespace tvx;
using namespace tvx::fuzzing;

namespace {

// One directory for the whole fuzzing run, removed when it ends.
class Directory {
 public:
  Directory() {
    char pattern[] = "/tmp/tvx-fuzz-entry-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) finding("no temporary directory");
    path_ = pattern;
    dos_ = makePosixDos(path_);
  }
  ~Directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Dos& dos() { return *dos_; }
  void write(const std::string& name, std::string_view contents) {
    std::ofstream(path_ + "/" + name, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }
  std::string read(const std::string& name) {
    std::string contents;
    if (dos_->readFile(name, contents) != file_error::kNone) finding("a file just written cannot be read");
    return contents;
  }

 private:
  std::string path_;
  std::unique_ptr<Dos> dos_;
};

Directory& directory() {
  static Directory shared;
  return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);

  EntryLines lines;
  const int found = splitEntryFile(contents, lines);
  require(found >= 0 && found <= kEntryLines, "more than five lines or fewer than none");
  size_t at = 0;
  for (int i = 0; i < found; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
    require(contents.substr(at, line.size()) == line, "a line is not the next piece of the file");
    at += line.size();
    // Past the line comes its end: CR LF, CR or LF, or the end of the file.
    if (at < contents.size()) {
      require(contents[at] == '\r' || contents[at] == '\n', "a line stops short of its end");
      at += contents[at] == '\r' && at + 1 < contents.size() && contents[at + 1] == '\n' ? 2 : 1;
    }
  }
  require(found == kEntryLines || at >= contents.size(), "a line of the file was left out");

  // What is written reads back unchanged.
  EntryLines again;
  require(splitEntryFile(entryFileText(lines), again) == kEntryLines,
          "a written entry does not read back five lines");
  require(again == lines, "a written entry reads back different lines");

  // The same through the DOS services over a real directory.
  Directory& dir = directory();
  dir.write("FUZZ.ML6", contents);
  EntryLines entry;
  for (int i = 0; i < kEntryLines; ++i) entry[static_cast<size_t>(i)] = "old line " + std::to_string(i + 1);
  const EntryLines old = entry;
  int endOfFile = 0, otherErrors = 0;
  readEntryFile(dir.dos(), "fuzz.ml6", entry,
                [&](int error) { (error == file_error::kEndOfFile ? endOfFile : otherErrors)++; });
  require(otherErrors == 0, "reading an entry file reported a fault that is not its end");
  require(endOfFile == kEntryLines - found, "each missing line is not reported once");
  for (int i = 0; i < kEntryLines; ++i) {
    const size_t n = static_cast<size_t>(i);
    require(entry[n] == (i < found ? lines[n] : old[n]),
            "a line read is not the line split, or an old line was lost");
  }
  int writeErrors = 0;
  writeEntryFile(dir.dos(), "FUZZ.ML6", entry, [&](int) { ++writeErrors; });
  require(writeErrors == 0, "writing an entry file failed");
  require(dir.read("FUZZ.ML6") == entryFileText(entry), "the file written is not the entry's text");
  return 0;
}
