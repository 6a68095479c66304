#include "tools/addresses/entry_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"
#include "tools/addresses/entry_names.h"

namespace tvx::addresses {
namespace {

std::atomic<bool> stopRequested{false};

void onStopSignal(int) { stopRequested = true; }

// Hidden and without the entry extension: never listed as an entry.
std::string temporaryName(size_t index) {
  return ".tvx-import-" + std::to_string(::getpid()) + "-" + std::to_string(index);
}

void removeAll(int directory, const std::vector<std::string>& temporaries) {
  for (const std::string& name : temporaries)
    if (!name.empty()) ::unlinkat(directory, name.c_str(), 0);
}

constexpr size_t kProgressStep = 256;

}  // namespace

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
  dos_posix::UniqueFd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) {
    result.ok = false;
    result.error = "cannot open the directory " + directory + ": " + std::strerror(errno);
    return result;
  }
  std::vector<std::string> temporaries(entries.size());
  auto fail = [&](const std::string& message) {
    removeAll(dir.get(), temporaries);
    result.ok = false;
    result.error = message;
    return result;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    if (stopRequested) return fail("stopped by a signal");
    temporaries[i] = temporaryName(i);
    dos_posix::UniqueFd file(::openat(dir.get(), temporaries[i].c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file) {
      int error = errno;
      temporaries[i].clear();
      return fail("cannot write in " + directory + ": " + std::strerror(error));
    }
    int error = dos_posix::writeAllBytes(file.get(), entries[i].contents);
    if (error == 0 && ::close(file.release()) != 0 && errno != EINTR) error = errno;
    if (error != 0) return fail("cannot write in " + directory + ": " + std::strerror(error));
    if (progress != nullptr && (i + 1) % kProgressStep == 0) progress(i + 1, entries.size() * 2);
  }
  // One sync for the whole import: every entry is on disk before any name
  // points at it.
  if (::syncfs(dir.get()) != 0) return fail("cannot write in " + directory + ": " + std::strerror(errno));
  if (stopRequested) return fail("stopped by a signal");

  for (size_t i = 0; i < entries.size(); ++i) {
    const PlannedEntry& entry = entries[i];
    if (entry.replace) {
      // Only a plain file is replaced, and the new one keeps its permissions.
      struct stat old{};
      if (::fstatat(dir.get(), entry.linuxName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode)) {
          ::unlinkat(dir.get(), temporaries[i].c_str(), 0);
          temporaries[i].clear();
          result.notWritten.push_back(i);
          continue;
        }
        if (::fchmodat(dir.get(), temporaries[i].c_str(), old.st_mode & 07777, 0) != 0) {
          // the entry is still written, with the permissions new files get
        }
      }
    }
    int moved = entry.replace
                    ? ::renameat(dir.get(), temporaries[i].c_str(), dir.get(), entry.linuxName.c_str())
                    : ::renameat2(dir.get(), temporaries[i].c_str(), dir.get(), entry.linuxName.c_str(),
                                  RENAME_NOREPLACE);
    if (moved != 0) {
      ::unlinkat(dir.get(), temporaries[i].c_str(), 0);
      result.notWritten.push_back(i);
    } else {
      ++result.written;
    }
    temporaries[i].clear();
    if (progress != nullptr && (i + 1) % kProgressStep == 0)
      progress(entries.size() + i + 1, entries.size() * 2);
  }
  ::fsync(dir.get());
  return result;
}

}  // namespace tvx::addresses
