/*
 * Runs the address tool as a separate process and gives tests the files around it. A run writes
 * its input to a scratch directory, starts the tool with standard input and output on files there
 * and standard error on a pipe, then collects output and exit status before the directory is
 * removed. The file helpers work on whole files as raw bytes, so entry files can be compared
 * exactly.
 */
#include "tests/tools/addresses/tool_runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/cp437.h"

namespace tvx::addresses::testing {
namespace fs = std::filesystem;

namespace {

std::string toolPath() { return TVX_ADDRESSES_BINARY; }

}  // namespace

ToolRun runTool(const std::vector<std::string>& arguments, const std::string& input,
                const std::string& asUser, const std::vector<ResourceLimit>& limits) {
  ScratchDirectory io;
  // Lets the user named by asUser reach the copied tool; input and output are opened before
  // setpriv changes the user.
  fs::permissions(io.path(), fs::perms::all);
  const std::string inPath = io / "in", outPath = io / "out";
  writeFile(inPath, input);
  std::vector<std::string> command;
  std::string tool = toolPath();
  if (!asUser.empty()) {
    // A copy the other user can surely run, wherever the build lies.
    const std::string copy = io / "torvenix-addresses";
    fs::copy_file(tool, copy);
    fs::permissions(copy, fs::perms(0755));
    tool = copy;
    command = {"setpriv", "--reuid=" + asUser, "--regid=nogroup", "--clear-groups", "--"};
  }
  command.push_back(tool);
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers refer into the strings of command, which must not change from here on.
  for (std::string& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);

  ToolRun run;
  // Standard error through a pipe, so that a file size limit the tool runs
  // under cuts nothing of what it tells.
  int errors[2];
  // On failure the caller gets the initial status of -1.
  if (::pipe2(errors, O_CLOEXEC) != 0) return run;
  pid_t child = ::fork();
  if (child == 0) {
    int in = ::open(inPath.c_str(), O_RDONLY);
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(errors[1], 2);
    // Only the three standard descriptors go on, whatever the test run holds open.
    ::close_range(3, ~0U, 0);
    for (const ResourceLimit& limit : limits) {
      // Soft and hard limit are set alike, after the files are open and just before the tool
      // starts.
      const rlimit value{limit.value, limit.value};
      ::setrlimit(limit.resource, &value);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(errors[1]);
  char buffer[4096];
  // Read to the end before waiting for the child: a tool that filled the pipe would otherwise
  // block while this process waited for it.
  for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    run.err.append(buffer, static_cast<size_t>(n));
  }
  ::close(errors[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Death by a signal is given as shells give it, so SIGTERM, 15, becomes 143.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = readFile(outPath);
  return run;
}

ScratchDirectory::ScratchDirectory() {
  std::random_device random;
  path_ = fs::temp_directory_path() /
          ("tvx-addresses-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
  fs::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // Errors are swallowed because a destructor must not throw; owner rights are restored first in
  // case a test took them away.
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::map<std::string, std::string> filesOf(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    files[entry.path().filename().string()] = readFile(entry.path().string());
  return files;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string fixturePath(const std::string& name) {
  return (fs::path(TVX_ADDRESSES_FIXTURES) / name).string();
}

std::string entryBytes(const std::vector<std::string>& utf8Lines) {
  std::string bytes;
  // Missing lines are filled up with empty ones and lines past the fifth are ignored: one line
  // "Ann" gives 5 + 4 * 2 = 13 bytes.
  for (size_t i = 0; i < 5; ++i)
    bytes += (i < utf8Lines.size() ? cp437::fromUtf8(utf8Lines[i]) : "") + "\r\n";
  return bytes;
}

}  // namespace tvx::addresses::testing
