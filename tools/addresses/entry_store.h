#pragma once
// Writing a whole import into a directory without leaving half of it: every
// entry file is first written complete without a name (O_TMPFILE), the file
// system is synced once, and only then is each linked in under its name,
// which never replaces a file unless the entry says so. A failure before
// that closes the files and changes nothing; a process killed meanwhile
// leaves nothing behind.
//
// Where the file system cannot make nameless files, or the import has more
// entries than the process may hold open, the files are written under
// hidden names instead: ".tvx-import-" and a random part that names the
// import, an empty-but-for-one-byte file of that name that the import holds
// locked (flock) while it runs, and its entries as that name, "-" and a
// number. Each import first removes what imports whose lock nobody holds
// left behind: the lock, not a process id, tells that the writer is gone,
// so two imports in different PID namespaces never take each other's
// files for stray ones, and a random part never repeats.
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

// The prefix of every name an import writes for a while.
inline constexpr char kImportPrefix[] = ".tvx-import-";

// Removes the hidden files of imports that no longer run.
void removeStrayImports(int directoryFd);

// A SIGINT or SIGTERM during storeEntries stops it before the renames and
// removes what it had written; call once before.
void stopStoringOnSignals();

}  // namespace tvx::addresses
