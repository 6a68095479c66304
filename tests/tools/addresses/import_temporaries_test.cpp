// The hidden files an import writes for a while: an import killed while it
// writes them leaves them, and the next import removes them, but never
// those of an import that still runs, in whatever PID namespace it runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/addresses/tool_runner.h"

namespace tvx::addresses::testing {
namespace {

// Fewer descriptors than entries: the import writes named files, not
// nameless ones.
constexpr rlim_t kOpenFiles = 40;

std::string sheet(int contacts) {
  std::string text = "Name,Street,City\r\n";
  for (int i = 0; i < contacts; ++i) text += "Person " + std::to_string(i) + " Lee,1 High St,Leeds\r\n";
  return text;
}

// Starts `command` with at most kOpenFiles open files; its output is thrown away.
pid_t start(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{kOpenFiles, kOpenFiles};
    ::setrlimit(RLIMIT_NOFILE, &limit);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

int finish(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> hiddenFiles(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().filename().string().starts_with(".tvx-import-"))
      names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Waits until no process holds the lock of an import in `directory`: the
// killed import's own death follows its parent's by a moment.
void waitForLocksFree(const std::filesystem::path& directory) {
  for (const std::string& name : hiddenFiles(directory)) {
    if (name.find('-', std::string(".tvx-import-").size()) != std::string::npos) continue;
    const int lock = ::open((directory / name).c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0) continue;
    for (int tries = 0; tries < 5000 && ::flock(lock, LOCK_EX | LOCK_NB) != 0; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::close(lock);
  }
}

bool pidNamespacesWork() { return std::system("unshare --pid --fork true 2>/dev/null") == 0; }

// Files of an import that is gone (its lock free, or no lock at all, as an
// older import named them by process id) go; those of an import that still
// holds its lock stay. The import runs as process 1 of a PID namespace of
// its own, where the old names would have collided.
TEST(ImportTemporaries, OnlyThoseOfImportsThatAreGoneAreRemoved) {
  if (!pidNamespacesWork()) GTEST_SKIP() << "no PID namespaces here";
  ScratchDirectory work;
  const std::filesystem::path entries = work.path() / "entries";
  std::filesystem::create_directory(entries);
  for (const char* name : {".tvx-import-live", ".tvx-import-live-0", ".tvx-import-dead", ".tvx-import-dead-0",
                           ".tvx-import-dead-7", ".tvx-import-1-0", ".tvx-import-1-1"})
    writeFile((entries / name).string(), "1");
  const int lock = ::open((entries / ".tvx-import-live").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  writeFile(work / "in.csv", sheet(100));
  const pid_t import = start({"unshare", "--pid", "--fork", TVX_ADDRESSES_BINARY, "import", work / "in.csv",
                              "--dir", entries.string()});
  EXPECT_EQ(finish(import), 0);
  ::close(lock);
  EXPECT_EQ(hiddenFiles(entries), (std::vector<std::string>{".tvx-import-live", ".tvx-import-live-0"}));
  EXPECT_EQ(filesOf(entries).size(), 102u);
}

// An import killed while it writes leaves its hidden files; the next one,
// in another PID namespace, removes them all and writes its own entry.
TEST(ImportTemporaries, AKilledImportsFilesAreRemovedByTheNext) {
  if (!pidNamespacesWork()) GTEST_SKIP() << "no PID namespaces here";
  ScratchDirectory work;
  const std::filesystem::path entries = work.path() / "entries";
  std::filesystem::create_directory(entries);
  writeFile(work / "big.csv", sheet(20000));
  writeFile(work / "one.csv", "Name,Street,City\r\nAnn Lee,9 New Rd,York\r\n");
  const pid_t import = start({"unshare", "--pid", "--fork", "--kill-child", TVX_ADDRESSES_BINARY, "import",
                              work / "big.csv", "--dir", entries.string()});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (hiddenFiles(entries).size() < 100 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ::kill(import, SIGKILL);
  finish(import);
  waitForLocksFree(entries);
  ASSERT_GE(hiddenFiles(entries).size(), 100u);
  const size_t written = filesOf(entries).size() - hiddenFiles(entries).size();
  EXPECT_EQ(written, 0u);  // killed before the names were given
  const pid_t next = start({"unshare", "--pid", "--fork", TVX_ADDRESSES_BINARY, "import", work / "one.csv",
                            "--dir", entries.string()});
  EXPECT_EQ(finish(next), 0);
  EXPECT_TRUE(hiddenFiles(entries).empty());
  EXPECT_EQ(filesOf(entries).size(), 1u);
}

}  // namespace
}  // namespace tvx::addresses::testing
