// Find first / find next over a real directory. The directory is read as a
// stream between the calls (the search record holds the open directory), so
// a search over tens of thousands of entries costs one pass and one stat per
// entry whose name matches, never a fresh path lookup per entry.
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"
#include "platform/posix/dos_services.h"

namespace tvx::dos_posix {
namespace {

// The attribute bits that keep an entry out of a search unless the search
// asks for them; read-only and archive entries are always found, as on DOS.
constexpr uint8_t kExclusiveBits = dos_attribute::kHidden | dos_attribute::kSystem |
                                   dos_attribute::kDirectory;

// The largest size the program's 32-bit signed size field can show.
constexpr uint32_t kLargestSize = std::numeric_limits<int32_t>::max();

// The attribute of an entry from what the directory says of its kind, for a
// search that needs no more than that: archive for a regular file, the
// directory bit for a directory, hidden for a leading dot. False when the
// directory does not tell (links, file systems without d_type, and anything
// else), which then takes a look at the entry itself.
bool kindFromDirectory(unsigned char type, std::string_view linuxName, uint8_t& attribute) {
  if (type == DT_REG) attribute = dos_attribute::kArchive;
  else if (type == DT_DIR) attribute = dos_attribute::kDirectory;
  else return false;
  if (!linuxName.empty() && linuxName.front() == '.' && linuxName != "." && linuxName != "..")
    attribute |= dos_attribute::kHidden;
  return true;
}

// True when the directory changed less than two seconds ago.
bool changedRecently(const struct stat& directory) {
  constexpr time_t kSettled = 2;
  struct timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - directory.st_mtim.tv_sec < kSettled || now.tv_sec - directory.st_ctim.tv_sec < kSettled;
}

class PosixDosSearch : public DosSearch {
 public:
  // Reads `directory` afresh, keeping its names for the next search when the
  // whole of it has been read.
  PosixDosSearch(PosixDos& dos, DIR* stream, const struct stat& directory, std::string pattern,
                 uint8_t attributes, bool root, bool readOnlyFileSystem, SearchDetail detail)
      : dos_(dos), stream_(stream), fd_(::dirfd(stream)), pattern_(std::move(pattern)),
        attributes_(attributes), root_(root), readOnlyFileSystem_(readOnlyFileSystem), detail_(detail),
        user_(UserIdentity::current()) {
    auto listing = std::make_shared<DirectoryListing>();
    listing->device = directory.st_dev;
    listing->inode = directory.st_ino;
    listing->modified = directory.st_mtim;
    listing->changed = directory.st_ctim;
    recording_ = std::move(listing);
    // A directory changed only just now may change again within the same
    // tick of the file system's clock, which its time stamps would not
    // show: such a reading serves only this search's own second pass
    // (again()), never a later search.
    keepForLater_ = !changedRecently(directory);
  }
  // Walks a kept listing; `directory` stays open for the looks at entries.
  PosixDosSearch(PosixDos& dos, UniqueFd directory, std::shared_ptr<const DirectoryListing> listing,
                 std::string pattern, uint8_t attributes, bool root, bool readOnlyFileSystem,
                 SearchDetail detail)
      : dos_(dos), directory_(std::move(directory)), fd_(directory_.get()), kept_(listing),
        reading_(std::move(listing)), pattern_(std::move(pattern)), attributes_(attributes), root_(root),
        readOnlyFileSystem_(readOnlyFileSystem), detail_(detail), user_(UserIdentity::current()) {}

  // The same search from its start over the reading this one made whole,
  // for the second pass of a listing; null when it made none.
  std::unique_ptr<DosSearch> again() const {
    if (!reading_) return nullptr;
    UniqueFd directory(::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory) return nullptr;
    return std::make_unique<PosixDosSearch>(dos_, std::move(directory), reading_, pattern_, attributes_,
                                            root_, readOnlyFileSystem_, detail_);
  }
  ~PosixDosSearch() override { finish(); }

  int next(DosDirectoryEntry& found) {
    std::string_view linuxName;
    unsigned char type = DT_UNKNOWN;
    for (;;) {
      if (int error = nextName(linuxName, type); error != dos_error::kNone) return error;
      // DOS lists "." and ".." in every directory but the root.
      if (root_ && (linuxName == "." || linuxName == "..")) continue;
      std::string name = cp437::fromUtf8(linuxName);
      if (!matchesPattern(pattern_, name)) continue;

      if (detail_ == SearchDetail::kKindsOnly) {
        uint8_t attribute = 0;
        if (kindFromDirectory(type, linuxName, attribute)) {
          if ((attribute & kExclusiveBits & ~attributes_) != 0) continue;
          found.name = std::move(name);
          found.entryName.assign(linuxName);
          found.attribute = attribute;
          found.size = 0;
          found.date = 0;
          found.time = 0;
          return dos_error::kNone;
        }
      }

      struct stat info{};
      const std::string linux(linuxName);
      // A link that leads nowhere (dangling, a loop) is listed as itself; an
      // entry that vanished since the directory was read is not listed.
      if (::fstatat(fd_, linux.c_str(), &info, 0) != 0 &&
          ::fstatat(fd_, linux.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) continue;
        int error = errno;
        finish();
        return dosErrorFromErrno(error);
      }
      uint8_t attribute = entryAttribute(info, linuxName, user_, readOnlyFileSystem_);
      if ((attribute & kExclusiveBits & ~attributes_) != 0) continue;

      found.name = std::move(name);
      found.entryName = linux;
      found.attribute = attribute;
      found.size =
          S_ISREG(info.st_mode)
              ? static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(info.st_size), kLargestSize))
              : 0;
      PackedDateTime stamp = packDosDateTime(info.st_mtime);
      found.date = stamp.date;
      found.time = stamp.time;
      return dos_error::kNone;
    }
  }

 private:
  // The next name of the directory, from the kept listing or read afresh.
  int nextName(std::string_view& linuxName, unsigned char& type) {
    if (kept_) {
      if (position_ >= kept_->entries.size()) return dos_error::kNoMoreFiles;
      const DirectoryListing::Entry& entry = kept_->entries[position_++];
      linuxName = entry.linuxName;
      type = entry.type;
      return dos_error::kNone;
    }
    if (stream_ == nullptr || !recording_) return dos_error::kNoMoreFiles;
    errno = 0;
    dirent* entry = ::readdir(stream_);
    if (entry == nullptr) {
      int error = errno;
      if (error != 0) {
        finish();
        return dosErrorFromErrno(error);
      }
      // Read whole: the stream stays open (for again()) until the search goes.
      reading_ = recording_;
      if (keepForLater_) dos_.keepListing(std::move(recording_));
      recording_.reset();
      return dos_error::kNoMoreFiles;
    }
    type = entry->d_type;
    recording_->entries.push_back({entry->d_name, entry->d_type});
    linuxName = recording_->entries.back().linuxName;
    return dos_error::kNone;
  }

  void finish() {
    if (stream_ != nullptr) ::closedir(stream_);
    stream_ = nullptr;
    recording_.reset();
  }

  PosixDos& dos_;
  DIR* stream_ = nullptr;
  UniqueFd directory_;
  int fd_;
  std::shared_ptr<DirectoryListing> recording_;
  std::shared_ptr<const DirectoryListing> kept_;
  std::shared_ptr<const DirectoryListing> reading_;  // once read whole
  bool keepForLater_ = false;
  size_t position_ = 0;
  std::string pattern_;
  uint8_t attributes_;
  bool root_;
  bool readOnlyFileSystem_;
  SearchDetail detail_;
  UserIdentity user_;
};

bool isRootDirectory(int fd) {
  struct stat directory{};
  struct stat root{};
  return ::fstat(fd, &directory) == 0 && ::stat("/", &root) == 0 && directory.st_dev == root.st_dev &&
         directory.st_ino == root.st_ino;
}

bool onReadOnlyFileSystem(int fd) {
  struct statvfs info{};
  return ::fstatvfs(fd, &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

}  // namespace

int PosixDos::findFirst(const std::string& pattern, uint8_t attributes, std::unique_ptr<DosSearch>& search,
                        DosDirectoryEntry& entry, SearchDetail detail) {
  search.reset();
  DosPath path = parseDosPath(pattern);
  if (path.otherDrive) return dos_error::kInvalidDrive;

  UniqueFd directory;
  if (int error = openDosDirectory(working_, path, directory); error != 0) return dosErrorFromErrno(error);
  // A pattern that ends in a separator names a directory but no file in it.
  if (path.name.empty()) return dos_error::kFileNotFound;
  // A search for the volume label alone finds only the label, and Linux
  // directories have none.
  if (attributes == dos_attribute::kVolumeLabel) return dos_error::kNoMoreFiles;

  bool root = isRootDirectory(directory.get());
  bool readOnly = onReadOnlyFileSystem(directory.get());
  struct stat status{};
  if (::fstat(directory.get(), &status) != 0) return dosErrorFromErrno(errno);
  // A directory removed while held (the current one) lists nothing any more.
  if (status.st_nlink == 0) return dos_error::kPathNotFound;

  std::unique_ptr<PosixDosSearch> state;
  if (auto kept = keptListing(status)) {
    state = std::make_unique<PosixDosSearch>(*this, std::move(directory), std::move(kept), path.name,
                                             attributes, root, readOnly, detail);
  } else {
    DIR* stream = ::fdopendir(directory.get());
    if (stream == nullptr) return dosErrorFromErrno(errno);
    directory.release();
    state = std::make_unique<PosixDosSearch>(*this, stream, status, path.name, attributes, root, readOnly,
                                             detail);
  }
  int result = state->next(entry);
  if (result == dos_error::kNone) search = std::move(state);
  return result;
}

std::shared_ptr<const DirectoryListing> PosixDos::keptListing(const struct stat& directory) const {
  const DirectoryListing* kept = lastListing_.get();
  auto same = [](const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  if (kept == nullptr || kept->device != directory.st_dev || kept->inode != directory.st_ino ||
      !same(kept->modified, directory.st_mtim) || !same(kept->changed, directory.st_ctim))
    return nullptr;
  return lastListing_;
}

std::unique_ptr<DosSearch> PosixDos::searchAgain(const DosSearch& finished) {
  auto* state = dynamic_cast<const PosixDosSearch*>(&finished);
  return state != nullptr ? state->again() : nullptr;
}

int PosixDos::findNext(DosSearch& search, DosDirectoryEntry& entry) {
  auto* state = dynamic_cast<PosixDosSearch*>(&search);
  if (state == nullptr) return dos_error::kNoMoreFiles;
  return state->next(entry);
}

}  // namespace tvx::dos_posix
