#pragma once
// Writing a whole import into a directory without leaving half of it: every
// entry file is first written complete under a hidden temporary name, the
// file system is synced once, and only then is each put in place by a
// rename, which never replaces a file unless the entry says so. A failure
// before the renames removes every temporary file and changes nothing.
#include <string>
#include <unordered_map>
#include <vector>

namespace tvx::addresses {

// The names a directory holds, as CP437 names by their keys (see
// entry_names.h), each with its Linux name.
struct DirectoryNames {
  std::unordered_map<std::string, std::string> linuxNameByKey;
};

// False with `error` set when the directory cannot be read.
bool readDirectoryNames(const std::string& directory, DirectoryNames& names, std::string& error);

struct PlannedEntry {
  std::string linuxName;  // the name to write, UTF-8
  std::string contents;   // the entry file's bytes
  bool replace = false;   // may replace a file of that name
  int line = 0;           // where its contact begins in the input, for the reports
};

struct StoreResult {
  bool ok = true;
  std::string error;                 // why nothing was written
  std::vector<size_t> notWritten;    // entries found taken at the rename
  size_t written = 0;
};

// `progress` is called now and then with the number of entries done.
using StoreProgress = void (*)(size_t done, size_t total);
StoreResult storeEntries(const std::string& directory, const std::vector<PlannedEntry>& entries,
                         StoreProgress progress);

// A SIGINT or SIGTERM during storeEntries stops it before the renames and
// removes what it had written; call once before.
void stopStoringOnSignals();

}  // namespace tvx::addresses
