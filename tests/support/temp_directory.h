/*
 * Gives a test real files to work on: the constructor makes a uniquely named directory and the
 * destructor deletes the whole tree. The helpers take names relative to that directory and join
 * them to its path with operator/. Looking up something absent gives an empty or false result, not
 * an exception.
 */
#pragma once
// A fresh directory under /tmp for one test, removed with everything in it.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace tvx::testing {

class TempDirectory {
 public:
  TempDirectory() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/tvx-platform-XXXXXX";
    char* made = ::mkdtemp(pattern);
    if (made != nullptr) path_ = made;
  }
  ~TempDirectory() {
    // The filesystem calls put failures here instead of throwing, since an exception must not
    // leave a destructor.
    std::error_code ignored;
    // Restore write permission first, so that read-only subdirectories go too.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same directory a second time, while the other object may still use it.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& contents) const {
    std::ofstream(*this / name, std::ios::binary) << contents;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool exists(const std::string& name) const {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return std::filesystem::symlink_status(*this / name, ignored).type() !=
           std::filesystem::file_type::not_found;
  }
  void makeDirectory(const std::string& name) const { std::filesystem::create_directories(*this / name); }
  // The names in a subdirectory ("" for the directory itself).
  std::set<std::string> names(const std::string& sub = "") const {
    std::set<std::string> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(sub.empty() ? path_ : *this / sub, ignored))
      found.insert(entry.path().filename().string());
    return found;
  }

 private:
  std::string path_;
};

}  // namespace tvx::testing
