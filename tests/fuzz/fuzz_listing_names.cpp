// Fuzz target for the identity of listed files: any bytes a Linux name may
// hold (invalid UTF-8, control characters, characters CP437 lacks, names
// that differ only in case or only in what CP437 cannot show) as the names
// of the files of a real directory. Checks that the directory reader lists
// each file exactly once, that after the case-blind sort each row still
// shows its own entry's name, and that the file a row opens is the very
// entry it was read from.
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "kit/files/directory_reader.h"
#include "platform/cp437.h"
#include "platform/posix/posix_services.h"
#include "tests/fuzz/fuzz_input.h"

using namespace tvx;
using namespace tvx::fuzzing;

namespace {

constexpr size_t kMostFiles = 48;
constexpr char kSeparator = '/';  // the one byte besides NUL that no name holds

// One directory for the whole fuzzing run, holding one fresh directory per
// input; removed when it ends.
class Directory {
 public:
  Directory() {
    char pattern[] = "/tmp/tvx-fuzz-names-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) finding("no temporary directory");
    path_ = pattern;
  }
  ~Directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The names of the input: the pieces between separators that a directory
// can hold, each once.
std::map<std::string, std::string> namesOf(std::string_view input) {
  std::map<std::string, std::string> contents;  // name to its file's contents
  size_t start = 0;
  while (start <= input.size() && contents.size() < kMostFiles) {
    size_t end = input.find(kSeparator, start);
    if (end == std::string_view::npos) end = input.size();
    std::string name(input.substr(start, end - start));
    std::erase(name, '\0');
    if (!name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX)
      contents.emplace(name, "file " + std::to_string(contents.size()));
    start = end + 1;
  }
  return contents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Directory shared;
  const std::map<std::string, std::string> files =
      namesOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string where = shared.path() + "/d";
  std::error_code ignored;
  std::filesystem::remove_all(where, ignored);
  std::filesystem::create_directory(where);
  for (const auto& [name, contents] : files) std::ofstream(where + "/" + name, std::ios::binary) << contents;

  std::unique_ptr<Dos> dos = makePosixDos(where);
  DirectoryReader reader(*dos);
  const int count = reader.readDirectory("*.*", "A");
  if (static_cast<size_t>(count) != files.size())
    finding("a file is missing from the listing or listed twice");
  reader.sortNames(0);
  std::map<std::string, int> seen;
  for (int row = 1; row <= count; ++row) {
    const std::string& own = reader.entryNames()[static_cast<size_t>(row)];
    auto file = files.find(own);
    if (file == files.end()) finding("a row names no file of the directory");
    if (++seen[own] != 1) finding("two rows open one file");
    if (reader.names()[static_cast<size_t>(row)] != cp437::fromUtf8(own))
      finding("a row shows another entry's name than the one it opens");
    std::string contents;
    if (dos->readFile(DosFileName::listed(own), contents) != file_error::kNone)
      finding("a listed file cannot be opened");
    if (contents != file->second) finding("a row opens another file than its own");
  }
  return 0;
}
