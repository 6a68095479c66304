#pragma once
// The DOS services over the real file system (see makePosixDos). The search
// lives in dos_search.cpp, the file operations in dos_files.cpp.
#include <string>

#include "platform/dos.h"

namespace tvx::dos_posix {

class PosixDos : public Dos {
 public:
  // `workingDirectory` is the current directory of drive C, a Linux path;
  // the process's own working directory is neither used nor changed.
  explicit PosixDos(std::string workingDirectory);

  using Dos::findFirst;
  int findFirst(const std::string& pattern, uint8_t attributes, std::unique_ptr<DosSearch>& search,
                DosDirectoryEntry& entry, SearchDetail detail) override;
  int findNext(DosSearch& search, DosDirectoryEntry& entry) override;
  std::string currentDirectory() override;
  int readFile(const std::string& name, std::string& contents) override;
  int replaceFile(const std::string& name, const std::string& contents) override;
  int deleteFile(const std::string& name) override;

 private:
  std::string workingDirectory_;  // absolute, without a trailing slash (but "/")
};

}  // namespace tvx::dos_posix
