#pragma once
// DIRWIND, the window kit's directory reader: reads the entries of one
// directory that match a search pattern and a set of attribute letters into
// the listing table, with each entry's size, date, time and attribute when
// the caller asks for them, and gives the current directory as text.
//
// The listing table keeps the PC program's numbering: names()[1] to
// names()[count()] are the matching names in the order the directory search
// returns them, and names()[0] is always an empty text, so that the table can
// be handed to SORTST and to the pick lists as it is. details()[k] describes
// names()[k]; details()[0] is an empty record. Counts are ints, so a directory
// of any size the memory can hold is read whole.
//
// A name is how an entry shows (CP437); entryNames()[k] is the entry's own
// name, byte for byte as the directory holds it, by which the file of row k
// is opened: two entries may show alike, but each row opens its own.
//
// A failing directory search is reported to the caller's error reporter with
// the program's own error number, and the reading then yields no entries at
// all, whichever pass failed: the callers treat a failed reading as an empty
// directory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace tvx {

// The attribute letters a reading asks for and their request-mask bits.
namespace attribute_letter {
inline constexpr char kLetters[] = "RHSVDAOL";
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kVolumeLabel = 8;
inline constexpr int kDirectory = 16;
inline constexpr int kArchive = 32;
inline constexpr int kOrdinary = 64;  // none of the six attribute bits
inline constexpr int kDetails = 128;  // selects nothing; asks for the details
}  // namespace attribute_letter

// The program's own error numbers that a directory search can end with.
namespace directory_error {
inline constexpr int kDeviceUnavailable = 68;  // "DISK NOT AVAILABLE"
inline constexpr int kPathNotFound = 76;       // "PATH NOT FOUND"
}  // namespace directory_error

// One record of the details table.
struct DirectoryDetails {
  // Bytes. DOS sizes are unsigned 32-bit; a wider signed field keeps files
  // of 2 GiB and more from turning negative.
  int64_t size = 0;
  std::string date;  // "MM-DD-YYYY"
  std::string time;  // "hh:mma" or "hh:mmp", 12-hour clock
  int attribute = 0; // the entry attribute, as entryAttribute() gives it
};

// The request mask of a string of attribute letters: the sum of the values
// of the distinct letters of "RHSVDAOL" in it, in either case; other
// characters add nothing.
int requestMask(const std::string& attributeLetters);

// The entry attribute of a DOS attribute byte: its six low bits, except that
// no bits at all give 64 (an ordinary entry) and a volume label with the
// archive bit (40) gives 8, a plain volume label.
int entryAttribute(uint8_t dosAttribute);

// The program's error number for a DOS error of the directory search: file
// or path not found give 76, an invalid drive (15) or FFFFh give 68, any
// other code stays as it is (18, no more files, stays 18).
int mapDirectoryError(int dosError);

// The date and time texts of the details table from DOS packed values.
std::string directoryDateText(uint16_t packedDate);
std::string directoryTimeText(uint16_t packedTime);

class DirectoryReader {
 public:
  using ErrorReporter = std::function<void(int error)>;

  explicit DirectoryReader(Dos& dos) : dos_(dos) {}

  // The caller's reporting of a failed reading (the disk-error box). It gets
  // the mapped error number; without one, failures are silent.
  void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

  // Reads the directory named by searchText (a DOS search pattern such as
  // "C:\LABELS\*.ML6", or a drive "A:" or drive root "C:\", which are
  // completed with "*.*") into the listing table and returns the count of
  // matching entries. The details table is filled when the request mask of
  // attributeLetters is above 64 and is empty otherwise.
  int readDirectory(const std::string& searchText, const std::string& attributeLetters);

  // The current directory of the current drive: "C:\" or "C:\LABELS\NEW",
  // never with a backslash after a path.
  std::string currentDirectory();

  int count() const { return names_.empty() ? 0 : static_cast<int>(names_.size() - 1); }
  // Elements 0 to count(); a caller may reorder names 1 to count() in place.
  std::vector<std::string>& names() { return names_; }
  const std::vector<std::string>& names() const { return names_; }
  // Elements 0 to count(), beside names(); element 0 is empty.
  const std::vector<std::string>& entryNames() const { return entryNames_; }
  // Elements 0 to count() after a reading with details, otherwise empty.
  const std::vector<DirectoryDetails>& details() const { return details_; }

  // SORTST over names 1 to count(), each row (name, entry name, details)
  // kept whole.
  void sortNames(int exact);

  // Gives back the memory of the listing table; the count becomes 0.
  void release();

 private:
  // One pass of the search over the whole directory; calls onEntry for each
  // matching entry. Returns 0, or the mapped error that ended the pass.
  // `search` is the previous pass's finished search (null for the first);
  // it becomes this pass's.
  template <typename OnEntry>
  int searchPass(const std::string& pattern, int mask, std::unique_ptr<DosSearch>& search, OnEntry onEntry);

  Dos& dos_;
  ErrorReporter reporter_;
  std::vector<std::string> names_;
  std::vector<std::string> entryNames_;
  std::vector<DirectoryDetails> details_;
};

}  // namespace tvx
