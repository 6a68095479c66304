#pragma once
// Running torvenix-addresses as a user would, in a directory of its own.
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tvx::addresses::testing {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// A resource limit the tool runs under (RLIMIT_FSIZE and the like).
struct ResourceLimit {
  int resource = 0;
  rlim_t value = 0;
};

// Runs the tool with `arguments`, standard input from `input`. With a
// non-empty `asUser`, as that user by setpriv (the tests run as root).
ToolRun runTool(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::string& asUser = "", const std::vector<ResourceLimit>& limits = {});

// A fresh directory, removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Every file of a directory by name, with its bytes.
std::map<std::string, std::string> filesOf(const std::filesystem::path& directory);

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// A fixture of tests/tools/addresses/fixtures.
std::string fixturePath(const std::string& name);

// The bytes of an entry file whose lines are given in UTF-8.
std::string entryBytes(const std::vector<std::string>& utf8Lines);

}  // namespace tvx::addresses::testing
