#include "kit/files/directory_reader.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "kit/files/string_sort.h"

namespace tvx {
namespace {

// DOS returns entries of every kind to a search with all six attribute bits;
// the request mask does the choosing.
constexpr uint8_t kSearchEverything = 0x3F;
constexpr int kDetailsAbove = attribute_letter::kOrdinary;  // a mask above this asks for details
constexpr int kVolumeLabelWithArchive = attribute_letter::kVolumeLabel | attribute_letter::kArchive;
// DOS writes a volume label as a name with a dot after its eighth character;
// the label itself has no dot there.
constexpr size_t kVolumeLabelDot = 8;

// The value DOS gives in a 16-bit register for a failure it has no code for.
constexpr int kDosFailure16 = 0xFFFF;

bool endsWith(const std::string& text, const char* suffix) {
  size_t length = std::strlen(suffix);
  return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// A drive alone ("A:") or a drive root ("C:\", also written "C:/") stands
// for every entry of it.
std::string completeSearchPattern(const std::string& searchText) {
  if (endsWith(searchText, ":") || endsWith(searchText, ":\\") || endsWith(searchText, ":/")) {
    return searchText + "*.*";
  }
  return searchText;
}

DirectoryDetails detailsOf(const DosDirectoryEntry& entry, int attribute) {
  DirectoryDetails details;
  details.size = static_cast<int64_t>(entry.size);
  details.date = directoryDateText(entry.date);
  details.time = directoryTimeText(entry.time);
  details.attribute = attribute;
  return details;
}

}  // namespace

int requestMask(const std::string& attributeLetters) {
  int mask = 0;
  for (unsigned char letter : attributeLetters) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<unsigned char>(letter - 'a' + 'A');
    const char* found = letter != 0 ? std::strchr(attribute_letter::kLetters, letter) : nullptr;
    if (found != nullptr) mask |= 1 << (found - attribute_letter::kLetters);
  }
  return mask;
}

int entryAttribute(uint8_t dosAttribute) {
  int attribute = dosAttribute & kSearchEverything;
  if (attribute == 0) return attribute_letter::kOrdinary;
  if (attribute == kVolumeLabelWithArchive) return attribute_letter::kVolumeLabel;
  return attribute;
}

int mapDirectoryError(int dosError) {
  switch (dosError) {
    case dos_error::kFileNotFound:
    case dos_error::kPathNotFound: return directory_error::kPathNotFound;
    case dos_error::kInvalidDrive:
    case kDosFailure16:
    case -1:  // FFFFh read as a signed 16-bit value
      return directory_error::kDeviceUnavailable;
    default: return dosError;
  }
}

std::string directoryDateText(uint16_t packedDate) {
  int day = packedDate & 0x1F;
  int month = (packedDate >> 5) & 0x0F;
  int year = (packedDate >> 9) + 1980;
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return text;
}

std::string directoryTimeText(uint16_t packedTime) {
  int minute = (packedTime >> 5) & 0x3F;
  int hour = packedTime >> 11;
  // Midnight is 12 in the morning, noon 12 in the afternoon.
  char meridiem = hour >= 12 ? 'p' : 'a';
  if (hour == 0) hour = 12;
  if (hour > 12) hour -= 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d%c", hour, minute, meridiem);
  return text;
}

template <typename OnEntry>
int DirectoryReader::searchPass(const std::string& pattern, int mask, std::unique_ptr<DosSearch>& search,
                                OnEntry onEntry) {
  // The search record lives in its own object for this pass, so a search
  // the caller has in progress is not disturbed.
  DosDirectoryEntry entry;
  // Sizes, dates, times and the read-only bit are asked for only when the
  // request shows them or chooses by them.
  const SearchDetail detail = mask > kDetailsAbove || (mask & attribute_letter::kReadOnly) != 0
                                  ? SearchDetail::kFull
                                  : SearchDetail::kKindsOnly;
  // A second pass goes over the reading the first one made, where the DOS
  // kept it.
  std::unique_ptr<DosSearch> again = search ? dos_.searchAgain(*search) : nullptr;
  int error = again ? dos_.findNext(*again, entry)
                    : dos_.findFirst(pattern, kSearchEverything, again, entry, detail);
  search = std::move(again);
  while (error == dos_error::kNone) {
    int attribute = entryAttribute(entry.attribute);
    if ((attribute & mask) != 0) onEntry(entry, attribute);
    if (search == nullptr) return dos_error::kNone;  // a search with nothing to follow
    error = dos_.findNext(*search, entry);
  }
  error = mapDirectoryError(error);
  return error == dos_error::kNoMoreFiles ? dos_error::kNone : error;
}

int DirectoryReader::readDirectory(const std::string& searchText, const std::string& attributeLetters) {
  release();
  const int mask = requestMask(attributeLetters);
  const bool withDetails = mask > kDetailsAbove;
  const std::string pattern = completeSearchPattern(searchText);

  // Counting pass: the tables are then sized once, however large the
  // directory.
  size_t matching = 0;
  std::unique_ptr<DosSearch> search;
  int error = searchPass(pattern, mask, search, [&](const DosDirectoryEntry&, int) { ++matching; });

  // Nothing to fill when nothing matched (the usual empty search).
  if (error == dos_error::kNone && matching > 0) {
    names_.reserve(matching + 1);
    names_.emplace_back();
    entryNames_.reserve(matching + 1);
    entryNames_.emplace_back();
    if (withDetails) {
      details_.reserve(matching + 1);
      details_.emplace_back();
    }
    // Filling pass. Should the directory change in between, the tables
    // still hold exactly the names this pass found.
    error = searchPass(pattern, mask, search, [&](DosDirectoryEntry& entry, int attribute) {
      if (withDetails) details_.push_back(detailsOf(entry, attribute));
      if (attribute == attribute_letter::kVolumeLabel && entry.name.size() > kVolumeLabelDot + 1) {
        entry.name.erase(kVolumeLabelDot, 1);
      }
      names_.push_back(std::move(entry.name));
      entryNames_.push_back(std::move(entry.entryName));
    });
  }

  if (error != dos_error::kNone) {
    // A reading that failed part way has no trustworthy listing.
    release();
    if (reporter_) reporter_(error);
  }
  return count();
}

std::string DirectoryReader::currentDirectory() {
  std::string directory = dos_.currentDirectory();
  // "C:\" keeps its backslash; below the root there is none at the end.
  while (directory.size() > 3 && (directory.back() == '\\' || directory.back() == '/')) {
    directory.pop_back();
  }
  return directory;
}

void DirectoryReader::sortNames(int exact) {
  sortRows(names_, count(), exact, [this](size_t i, size_t j) {
    entryNames_[i].swap(entryNames_[j]);
    if (!details_.empty()) std::swap(details_[i], details_[j]);
  });
}

void DirectoryReader::release() {
  std::vector<std::string>().swap(names_);
  std::vector<std::string>().swap(entryNames_);
  std::vector<DirectoryDetails>().swap(details_);
}

}  // namespace tvx
