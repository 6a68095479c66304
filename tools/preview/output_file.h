#pragma once
// One output file written whole or not at all. A new or regular file is
// written beside its final name and renamed over it only once every byte
// has reached the file system, so a full disk leaves the old file (or
// none) instead of a cut one; a device, a pipe or "-" (standard output)
// is written in place, and every failed write is told. A name that is a
// symbolic link is treated as `cp` treats it: the file is written beside
// the link's target and renamed over the target, so the link stays and
// points at the new file; a link to nothing is refused.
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
  // A hidden file beside `path` (or beside its target), whose final name
  // is given only when it is put in place.
  bool openHidden(const std::string& path, std::string& error);
  FILE* stream() const { return stream_; }
  // Flushes and closes the file, which stays hidden.
  bool close(std::string& error);
  // Flushes, closes and puts the file in place.
  bool commit(std::string& error);
  // Puts a closed hidden file in place as `path`.
  bool commitAs(const std::string& path, std::string& error);

 private:
  void abandon();
  bool openBeside(const std::string& target, std::string& error);

  std::string path_;       // where the file goes: a link's target, not the link
  std::string temporary_;  // empty when written in place
  FILE* stream_ = nullptr;
  bool standardOutput_ = false;
};

// The file a write to `path` replaces: `path` itself, or the file a
// symbolic link at `path` ends at. Empty with `error` set for a link to
// nothing.
std::string writeTarget(const std::string& path, std::string& error);

// Whether `path` names the regular file open as `fd` (the same device and
// inode), so that writing it would destroy what is being read.
bool sameFile(int fd, const std::string& path);

}  // namespace tvx::preview
