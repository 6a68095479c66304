#pragma once
// The stand-in for the DOS services the program uses: the current drive and
// directory, directory searches with find first / find next, and the whole
// text files of the mailing list. Names and paths are CP437 text, as DOS
// gives them; drive C: is the file-system root and the only drive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tvx {

namespace dos_attribute {
inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kHidden = 0x02;
inline constexpr uint8_t kSystem = 0x04;
inline constexpr uint8_t kVolumeLabel = 0x08;
inline constexpr uint8_t kDirectory = 0x10;
inline constexpr uint8_t kArchive = 0x20;
}  // namespace dos_attribute

// DOS error codes of the directory search.
namespace dos_error {
inline constexpr int kNone = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kNotReady = 21;
inline constexpr int kGeneralFailure = 31;
}  // namespace dos_error

// The program's own error numbers for file operations, as the disk-error box
// knows them.
namespace file_error {
inline constexpr int kNone = 0;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kEndOfFile = 62;
// A typed name that several entries match without regard to case, none of
// them exactly: which one was meant cannot be told, so none is touched.
inline constexpr int kAmbiguousName = 58;
inline constexpr int kBadFileName = 64;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathNotFound = 76;
inline constexpr int kOther = 57;  // device I/O error
}  // namespace file_error

// One entry as the DOS search record describes it.
struct DosDirectoryEntry {
  std::string name;        // CP437, name and extension as DOS gives them
  uint8_t attribute = 0;   // the six DOS attribute bits
  uint32_t size = 0;
  uint16_t date = 0;       // DOS packed: day bits 0-4, month 5-8, year-1980 9-15
  uint16_t time = 0;       // DOS packed: seconds/2 0-4, minute 5-10, hour 11-15
  // The entry's own name, byte for byte as the directory holds it. `name`
  // is only how it shows; two entries may show alike, never have one name.
  std::string entryName;
};

// The file of the current directory that a file operation works on: a name
// the user typed (CP437), which means the entry of exactly that name, else
// the one entry matching it without regard to case; or the entry a listing
// row came from, by its own name, which is that very entry and no other.
struct DosFileName {
  DosFileName(std::string typedName) : text(std::move(typedName)) {}
  DosFileName(const char* typedName) : text(typedName) {}
  static DosFileName listed(std::string entryName) {
    DosFileName name(std::move(entryName));
    name.isListed = true;
    return name;
  }
  std::string text;  // CP437 when typed; the entry's own bytes when listed
  bool isListed = false;
};

// The state of one search between find first and find next (the search
// record DOS keeps in the disk transfer area).
// How much of each entry a search must describe. A listing of names needs
// only the kind of each entry (regular file, directory, hidden), which the
// directory itself tells; size, date, time and the read-only bit cost a
// look at every file, so a search asks for them only when it shows them.
enum class SearchDetail { kFull, kKindsOnly };

class DosSearch {
 public:
  virtual ~DosSearch() = default;
};

class Dos {
 public:
  virtual ~Dos() = default;

  // Find first: starts a search for `pattern` (drive, path and wildcard
  // name) over entries of the given attribute bits (plain files always
  // match, as in DOS). Returns a DOS error code; on 0 `entry` holds the first
  // match and `search` the state for findNext. With kKindsOnly the entry's
  // size, date and time may be 0 and the read-only bit may be clear.
  virtual int findFirst(const std::string& pattern, uint8_t attributes, std::unique_ptr<DosSearch>& search,
                        DosDirectoryEntry& entry, SearchDetail detail) = 0;
  int findFirst(const std::string& pattern, uint8_t attributes, std::unique_ptr<DosSearch>& search,
                DosDirectoryEntry& entry) {
    return findFirst(pattern, attributes, search, entry, SearchDetail::kFull);
  }
  // Find next: 0 and the next entry, or 18 when there is none.
  virtual int findNext(DosSearch& search, DosDirectoryEntry& entry) = 0;
  // The search `finished` (run to its end) from its start again, over the
  // very reading of the directory that it made: for the second pass of one
  // listing, which then finds what the first one counted. Its entries come
  // from findNext. Null where no reading was kept; the caller then searches
  // afresh.
  virtual std::unique_ptr<DosSearch> searchAgain(const DosSearch& /*finished*/) { return nullptr; }

  // The current directory of drive C: "C:\" or "C:\home\ann\labels".
  virtual std::string currentDirectory() = 0;

  // Whole-file operations on a file of the current directory. Each returns
  // a file_error number, 0 on success. A read-only file (the attribute bit)
  // is neither replaced nor deleted: permission denied, as on a
  // write-protected disk.
  // readFile gives at most the first kReadFileLimit bytes of a file.
  static constexpr size_t kReadFileLimit = 1 << 20;
  virtual int readFile(const DosFileName& name, std::string& contents) = 0;
  // Replaces the file only once the new contents are completely written.
  virtual int replaceFile(const DosFileName& name, const std::string& contents) = 0;
  virtual int deleteFile(const DosFileName& name) = 0;
};

// The same over the process's working directory, opened now. Null, with
// the reason in `error`, when it cannot be opened.
std::unique_ptr<Dos> openWorkingDirectoryDos(std::string& error);

}  // namespace tvx
