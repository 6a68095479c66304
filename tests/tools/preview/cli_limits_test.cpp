// torvenix-preview at the edges: outputs through symbolic links, a signal
// in the middle of a run, too little memory and a page that holds too much.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/tools/preview/cli_fixture.h"

extern char** environ;

namespace tvx::preview::testing {
namespace {

using Cli = PreviewCli;

// Looks into subdirectories as well, so a temporary file left beside a link's target is found too.
size_t hiddenFiles(const fs::path& dir) {
  size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    count += entry.path().filename().string()[0] == '.';
  return count;
}

TEST_F(Cli, AnOutputThroughALinkReplacesTheLinksTargetAndKeepsTheLink) {
  write("job.prn", {'A'});
  fs::create_directories(dir_ / "kept");
  for (const char* name : {"target.pdf", "target.png"}) {
    write(std::string("kept/") + name, {'o', 'l', 'd'});
    const std::string link = std::string("out") + fs::path(name).extension().string();
    // The target is relative and so resolved from the directory of the link, as out.pdf to
    // kept/target.pdf.
    fs::create_symlink(fs::path("kept") / name, dir_ / link);
    ASSERT_EQ(runPreview("-o " + link + " job.prn"), 0) << stderr_;
    EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
    EXPECT_EQ(fs::read_symlink(dir_ / link), fs::path("kept") / name);
    const std::string written = read(std::string("kept/") + name);
    EXPECT_NE(written, "old") << name;
    // Skips the first byte, since a PDF starts with %PDF and a PNG with one byte before its
    // letters PNG.
    EXPECT_EQ(written.substr(1, 3), fs::path(name).extension() == ".pdf" ? "PDF" : "PNG");
  }
  EXPECT_EQ(hiddenFiles(dir_), 0u);
}

TEST_F(Cli, ALinkToNothingIsRefusedAndNothingIsMadeWhereItPoints) {
  write("job.prn", {'A'});
  for (const char* name : {"gone.pdf", "gone.png"}) {
    fs::create_symlink(fs::path("nowhere") / name, dir_ / name);
    EXPECT_EQ(runPreview(std::string("-o ") + name + " job.prn"), 1) << name;
    EXPECT_TRUE(told("nowhere/" + std::string(name) + ", which does not exist")) << stderr_;
    // The link points into a directory that does not exist either, and the refused run must not
    // create it.
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
  }
  EXPECT_EQ(hiddenFiles(dir_), 0u);
}

// A run long enough to be stopped in the middle: many pages at 600 dpi.
TEST_F(Cli, ASignalInTheMiddleOfARunRemovesItsHiddenFiles) {
  jobs::Bytes job;
  for (int page = 0; page < 300; ++page) jobs::append(job, "Page " + std::to_string(page) + "\f");
  write("long.prn", job);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, signal);  // as in a terminal, not as a background job
    // Ignored signals stay ignored in a started program, so a test run that ignores SIGINT or
    // SIGHUP would pass that on and the child would never stop.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const std::string out = (dir_ / "page.png").string(), in = (dir_ / "long.prn").string();
    const char* argv[] = {exe_.c_str(), "--dpi", "600", "-o", out.c_str(), in.c_str(), nullptr};
    pid_t pid = 0;
    // Started directly and not through runPreview, because the test needs the program's own
    // process id and no shell between them.
    ASSERT_EQ(posix_spawn(&pid, exe_.c_str(), nullptr, &attributes, const_cast<char**>(argv), environ), 0);
    posix_spawnattr_destroy(&attributes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Two hidden files show that the run is under way with output not yet in place; the deadline
    // keeps a run that never gets there from hanging the test.
    while (hiddenFiles(dir_) < 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(hiddenFiles(dir_), 2u) << "the run wrote no pages";
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The program must end by the signal itself; an ordinary exit with some status would not do.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(hiddenFiles(dir_), 0u) << "signal " << signal;
    EXPECT_FALSE(fs::exists(dir_ / "page-001.png"));
  }
}

// Too little memory to read the input, or to start drawing: told as the
// limit it is, with status 1 and nothing left behind, never as a crash.
TEST_F(Cli, TooLittleMemoryIsToldAsTheLimitNeverAsACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
#endif
  write("job.prn", {'A', 12, 'B'});
  // 300 MB of NULs, which the printer ignores; sparse, so it costs no disk.
  write("big.prn", {});
  fs::resize_file(dir_ / "big.prn", 300'000'000);
  // The number in front is the address-space limit in KB. 200000 KB is about 205 MB, less than the
  // 300 MB input, so reading must fail; the 60000 KB case has a tiny input and fails elsewhere.
  const std::pair<const char*, const char*> cases[] = {
      {"60000 -o page.png job.prn", "nothing is written"},
      {"200000 -o page.pdf big.prn", "cannot read big.prn"},
  };
  for (const auto& [arguments, site] : cases) {
    // Splits at the first blank: the first case gives limit 60000, and the arguments start 5 + 1
    // characters in.
    const std::string limit = std::string(arguments).substr(0, std::string(arguments).find(' '));
    // The limit is set in the shell that system starts, so the test process itself keeps its
    // memory.
    const std::string command = "cd '" + dir_.string() + "' && ulimit -v " + limit + " && '" + exe_ + "' " +
                                (std::string(arguments).substr(limit.size() + 1)) + " 2> stderr.txt";
    const int status = std::system(command.c_str());
    const std::string told = read("stderr.txt");
    ASSERT_TRUE(WIFEXITED(status)) << arguments << ": ended by a signal";
    // The shell may report a crash as an exit status of 128 plus the signal, so only the check for
    // exactly 1 surely rules one out.
    EXPECT_EQ(WEXITSTATUS(status), 1) << arguments << ": " << told;
    EXPECT_NE(told.find("out of memory: the address-space limit (ulimit -v " + limit + " KB) is reached"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find(site), std::string::npos) << told;
    EXPECT_FALSE(fs::exists(dir_ / "page.png") || fs::exists(dir_ / "page.pdf"));
    EXPECT_EQ(hiddenFiles(dir_), 0u);
  }
  // A file is held once at its size: 300 MB read within a 500 MB limit.
  const std::string command = "cd '" + dir_.string() + "' && ulimit -v 500000 && '" + exe_ +
                              "' -o page.pdf big.prn 2> stderr.txt";
  // 500000 KB is 512 MB, room for one copy of the 300 MB but not for two.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0) << read("stderr.txt");
  EXPECT_TRUE(fs::exists(dir_ / "page.pdf"));
}

TEST_F(Cli, APageThatHoldsTooMuchStopsTheJobWithThePagesBeforeItKept) {
  // Page 1 holds just an x and ends with the form feed, 12; everything after it falls on page 2.
  jobs::Bytes job = {'x', 12};
  for (int line = 0; line < 90; ++line) {
    for (int cell = 0; cell < 80; ++cell) {
      for (int code = 33; code < 127; ++code) jobs::append(job, {code, 8});
      jobs::append(job, {' '});
    }
    // A carriage return and a very small paper feed keep all the lines on page 2.
    jobs::append(job, {13, 27, 'J', 1});
  }
  write("job.prn", job);
  EXPECT_EQ(runPreview("-o job.pdf job.prn"), 1);
  EXPECT_TRUE(told("page 2 holds more than 500000 different characters; the job is shown up to there"))
      << stderr_;
  // The overfull page is still written as far as it got, so both pages count although the status
  // is 1.
  EXPECT_TRUE(told("2 pages written to job.pdf")) << stderr_;
}

}  // namespace
}  // namespace tvx::preview::testing
