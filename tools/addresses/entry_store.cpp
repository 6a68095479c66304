#include "tools/addresses/entry_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <map>
#include <random>

#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"
#include "tools/addresses/entry_names.h"

namespace tvx::addresses {
namespace {

using dos_posix::linkNameless;
using dos_posix::UniqueFd;

std::atomic<bool> stopRequested{false};

void onStopSignal(int) { stopRequested = true; }

constexpr size_t kProgressStep = 256;
// Descriptors kept free for everything else the process opens.
constexpr rlim_t kSpareDescriptors = 64;
// A lock file still empty this long after it was made belongs to an import
// killed in the moment between making and locking it.
constexpr time_t kEmptyLockAge = 60;

std::string randomPart() {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kDigits[] = "0123456789abcdef";
  std::string part;
  uint64_t bits = generator();
  for (int i = 0; i < 16; ++i, bits >>= 4) part += kDigits[bits & 15];
  return part;
}

// Whether nameless files can be made and linked in here: one is tried.
bool namelessFilesWork(int directory) {
  UniqueFd probe(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (!probe) return false;
  const std::string name = kImportPrefix + randomPart() + "-probe";
  if (linkNameless(probe.get(), directory, name) != 0) return false;
  ::unlinkat(directory, name.c_str(), 0);
  return true;
}

// Room for `count` open files at once, the soft limit raised to the hard
// one where it is lower.
bool descriptorsFor(size_t count) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised{limit.rlim_max, limit.rlim_max};
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= count + kSpareDescriptors;
}

// The files of one import being written, removed (or, nameless, closed)
// however the import ends unless they were put in place.
class Temporaries {
 public:
  Temporaries(int directory, size_t count) : directory_(directory) {
    named_ = !descriptorsFor(count) || !namelessFilesWork(directory);
    if (named_) files_.reserve(count);
    else nameless_.reserve(count);
  }
  ~Temporaries() {
    for (size_t i = 0; i < files_.size(); ++i)
      if (files_[i]) ::unlinkat(directory_, nameOf(i).c_str(), 0);
    if (lock_) ::unlinkat(directory_, lockName().c_str(), 0);
  }
  Temporaries(const Temporaries&) = delete;
  Temporaries& operator=(const Temporaries&) = delete;

  // Opens the next file; 0 or the errno of the failure.
  int open(UniqueFd& file) {
    if (!named_) {
      file.reset(::openat(directory_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
      return file ? 0 : errno;
    }
    if (!lock_ && !makeLock()) return errno;
    file.reset(::openat(directory_, nameOf(files_.size()).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file) return errno;
    files_.push_back(true);
    return 0;
  }
  // Keeps the file written complete until it is put in place.
  void keep(UniqueFd file) {
    if (!named_) nameless_.push_back(std::move(file));
  }
  // Sets the permissions of the `index`th file; where it cannot, the entry
  // is still written, with the permissions new files get.
  void setMode(size_t index, mode_t mode) {
    const int changed = named_ ? ::fchmodat(directory_, nameOf(index).c_str(), mode, 0)
                               : ::fchmod(nameless_[index].get(), mode);
    static_cast<void>(changed);
  }
  // Lets the `index`th file go without putting it in place.
  void discard(size_t index) {
    if (!named_) {
      nameless_[index].reset();
    } else if (files_[index]) {
      ::unlinkat(directory_, nameOf(index).c_str(), 0);
      files_[index] = false;
    }
  }
  // Puts the `index`th file in place as `name`: replacing a file of that
  // name or not. 0 or the errno of the failure.
  int place(size_t index, const std::string& name, bool replace) {
    if (named_) {
      const std::string from = nameOf(index);
      const int moved =
          replace ? ::renameat(directory_, from.c_str(), directory_, name.c_str())
                  : ::renameat2(directory_, from.c_str(), directory_, name.c_str(), RENAME_NOREPLACE);
      const int error = moved == 0 ? 0 : errno;
      if (moved != 0) ::unlinkat(directory_, from.c_str(), 0);
      files_[index] = false;
      return error;
    }
    UniqueFd file = std::move(nameless_[index]);
    if (!replace) return linkNameless(file.get(), directory_, name);
    // A nameless file cannot take the place of another: it gets a hidden
    // name first (guarded by the lock, as named files are), which the
    // rename then moves over the old file.
    if (!lock_ && !makeLock()) return errno;
    const std::string hidden = nameOf(index);
    if (int error = linkNameless(file.get(), directory_, hidden); error != 0) return error;
    if (::renameat(directory_, hidden.c_str(), directory_, name.c_str()) == 0) return 0;
    const int error = errno;
    ::unlinkat(directory_, hidden.c_str(), 0);
    return error;
  }

 private:
  std::string lockName() const { return kImportPrefix + id_; }
  std::string nameOf(size_t index) const { return lockName() + "-" + std::to_string(index); }
  // The lock that tells other imports this one still runs: made, locked,
  // then given its byte, so that a file with a byte is one a lock guards.
  bool makeLock() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      id_ = randomPart();
      lock_.reset(
          ::openat(directory_, lockName().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600));
      if (lock_ || errno != EEXIST) break;
    }
    if (!lock_) return false;
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) != 0 || dos_posix::writeAllBytes(lock_.get(), "1") != 0) {
      const int error = errno;
      ::unlinkat(directory_, lockName().c_str(), 0);
      lock_.reset();
      errno = error;
      return false;
    }
    return true;
  }

  int directory_;
  bool named_ = false;
  std::vector<UniqueFd> nameless_;
  std::vector<bool> files_;  // named: whether the file of each index is still there
  std::string id_;
  UniqueFd lock_;
};

std::string failure(const std::string& directory, int error) {
  return "cannot write in " + directory + ": " + std::strerror(error);
}

// Whether the import named `id` no longer runs: nobody holds its lock, or
// it has none (an import of an older kind, by process id).
bool importIsGone(int directory, const std::string& id) {
  const std::string name = kImportPrefix + id;
  UniqueFd lock(::openat(directory, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!lock) return errno == ENOENT;
  struct stat info{};
  if (::fstat(lock.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // Empty: its import may be between making and locking it.
  if (info.st_size == 0 && std::time(nullptr) - info.st_mtime < kEmptyLockAge) return false;
  return true;
}

}  // namespace

void removeStrayImports(int directoryFd) {
  DIR* directory = ::fdopendir(::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory == nullptr) return;
  // Each import's files, by the part of their name that names the import.
  std::map<std::string, std::vector<std::string>> byImport;
  while (dirent* entry = ::readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kImportPrefix)) continue;
    const std::string_view rest = name.substr(std::string_view(kImportPrefix).size());
    byImport[std::string(rest.substr(0, rest.find('-')))].emplace_back(name);
  }
  ::closedir(directory);
  for (const auto& [id, names] : byImport) {
    if (!importIsGone(directoryFd, id)) continue;
    const std::string lock = kImportPrefix + id;
    for (const std::string& name : names)
      if (name != lock) ::unlinkat(directoryFd, name.c_str(), 0);
    ::unlinkat(directoryFd, lock.c_str(), 0);  // last: while it is there, the files are its
  }
}

bool readDirectoryNames(const std::string& directory, DirectoryNames& names, std::string& error) {
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) {
    error = "cannot read the directory " + directory + ": " + std::strerror(errno);
    return false;
  }
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(stream);
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.linuxNameByKey.emplace(nameKey(cp437::fromUtf8(name)), std::string(name));
  }
  const int failure = errno;
  ::closedir(stream);
  if (failure != 0) {
    error = "cannot read the directory " + directory + ": " + std::strerror(failure);
    return false;
  }
  return true;
}

void stopStoringOnSignals() {
  struct sigaction action{};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

StoreResult storeEntries(const std::string& directory, const std::vector<PlannedEntry>& entries,
                         StoreProgress progress) {
  StoreResult result;
  UniqueFd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) {
    result.ok = false;
    result.error = "cannot open the directory " + directory + ": " + std::strerror(errno);
    return result;
  }
  removeStrayImports(dir.get());
  Temporaries temporaries(dir.get(), entries.size());
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.error = message;
    return result;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    if (stopRequested) return fail("stopped by a signal");
    UniqueFd file;
    if (int error = temporaries.open(file); error != 0) return fail(failure(directory, error));
    int error = dos_posix::writeAllBytes(file.get(), entries[i].contents);
    temporaries.keep(std::move(file));
    if (error != 0) return fail(failure(directory, error));
    if (progress != nullptr && (i + 1) % kProgressStep == 0) progress(i + 1, entries.size() * 2);
  }
  // One sync for the whole import: every entry is on disk before any name
  // points at it.
  if (::syncfs(dir.get()) != 0) return fail(failure(directory, errno));
  if (stopRequested) return fail("stopped by a signal");

  for (size_t i = 0; i < entries.size(); ++i) {
    const PlannedEntry& entry = entries[i];
    if (entry.replace) {
      // Only a plain file is replaced, and the new one keeps its permissions.
      struct stat old{};
      if (::fstatat(dir.get(), entry.linuxName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode)) {
          temporaries.discard(i);
          result.notWritten.push_back(i);
          continue;
        }
        temporaries.setMode(i, old.st_mode & 07777);
      }
    }
    if (temporaries.place(i, entry.linuxName, entry.replace) == 0) ++result.written;
    else result.notWritten.push_back(i);
    if (progress != nullptr && (i + 1) % kProgressStep == 0)
      progress(entries.size() + i + 1, entries.size() * 2);
  }
  ::fsync(dir.get());
  return result;
}

}  // namespace tvx::addresses
