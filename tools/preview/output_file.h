#pragma once
// One output file written whole or not at all. A new or regular file is
// written beside its final name and renamed over it only once every byte
// has reached the file system, so a full disk leaves the old file (or
// none) instead of a cut one; a device, a pipe or "-" (standard output)
// is written in place, and every failed write is told.
#include <cstdio>
#include <string>

namespace tvx::preview {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // a file not committed is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // On failure returns false with `error` saying why.
  bool open(const std::string& path, std::string& error);
  FILE* stream() const { return stream_; }
  // Flushes, closes and puts the file in place.
  bool commit(std::string& error);

 private:
  void abandon();

  std::string path_;
  std::string temporary_;  // empty when written in place
  FILE* stream_ = nullptr;
  bool standardOutput_ = false;
};

// Whether `path` names the regular file open as `fd` (the same device and
// inode), so that writing it would destroy what is being read.
bool sameFile(int fd, const std::string& path);

}  // namespace tvx::preview
