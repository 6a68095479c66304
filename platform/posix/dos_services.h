#pragma once
// The DOS services over the real file system (see makePosixDos). The search
// lives in dos_search.cpp, the file operations in dos_files.cpp.
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/posix/dos_posix.h"

namespace tvx::dos_posix {

// The names and kinds of one directory as it was last read whole, kept so
// that the second pass of a listing (and the next listing of the same
// directory) does not read the directory again while it has not changed.
// Like the disk cache of a DOS machine, it holds no sizes or dates: those
// are always looked up afresh.
struct DirectoryListing {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec modified{};
  struct timespec changed{};
  struct Entry {
    std::string linuxName;
    unsigned char type;
  };
  std::vector<Entry> entries;
};

class PosixDos : public Dos {
 public:
  // `working` is the current directory of drive C; the process's own
  // working directory is neither used nor changed.
  explicit PosixDos(WorkingDirectory working);

  using Dos::findFirst;
  int findFirst(const std::string& pattern, uint8_t attributes, std::unique_ptr<DosSearch>& search,
                DosDirectoryEntry& entry, SearchDetail detail) override;
  int findNext(DosSearch& search, DosDirectoryEntry& entry) override;
  std::unique_ptr<DosSearch> searchAgain(const DosSearch& finished) override;
  std::string currentDirectory() override;
  int readFile(const DosFileName& name, std::string& contents) override;
  int replaceFile(const DosFileName& name, const std::string& contents) override;
  int deleteFile(const DosFileName& name) override;

  // The kept listing of the directory `directory` describes, when it has not
  // changed since it was read; else null.
  std::shared_ptr<const DirectoryListing> keptListing(const struct stat& directory) const;
  void keepListing(std::shared_ptr<const DirectoryListing> listing) { lastListing_ = std::move(listing); }
  void forgetListing() { lastListing_.reset(); }

 private:
  WorkingDirectory working_;
  // The last directory read whole; forgotten whenever this program changes
  // a directory itself, so that its own saves and deletions always show.
  std::shared_ptr<const DirectoryListing> lastListing_;
};

}  // namespace tvx::dos_posix
