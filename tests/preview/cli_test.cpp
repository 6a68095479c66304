// torvenix-preview run as a user runs it: a capture file or standard input
// in, pages and stderr reports out, and the exit status.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/preview/torvenix_jobs.h"

namespace tvx::preview {
namespace {

namespace fs = std::filesystem;

// Runs the preview program through the shell in a scratch directory and checks its exit status,
// its stderr text and the files it leaves. The program's path comes from TVX_PREVIEW; without it
// the tests are skipped. A test writes its capture with write(), then calls runPreview(), which
// replaces stderr_, so checks on stderr_ must follow the run they are about.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* exe = std::getenv("TVX_PREVIEW");
    if (!exe) GTEST_SKIP() << "TVX_PREVIEW is not set";
    exe_ = exe;
    dir_ = fs::temp_directory_path() /
           ("tvx_cli_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp; dir_ is still empty then and there is nothing to
    // remove.
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void write(const std::string& name, const jobs::Bytes& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Runs the preview in the test directory; returns the exit status.
  int runPreview(const std::string& arguments, const std::string& stdinFile = "") {
    // The cd makes file names in the arguments relative to dir_; a relative TVX_PREVIEW would be
    // looked up from there too.
    std::string command = "cd '" + dir_.string() + "' && '" + exe_ + "' " + arguments;
    if (!stdinFile.empty()) command += " < " + stdinFile;
    command += " > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    std::ifstream err(dir_ / "stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    stderr_ = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string exe_;
  fs::path dir_;
  std::string stderr_;
};

TEST_F(Cli, UnknownCommandsAreReportedWithTheirOffsetAndThePagesAreStillWritten) {
  // Offsets count from 0: Hello takes 0 to 4, ESC z 5 and 6, CR LF FF 7 to 9, World 10 to 14, so
  // ESC L is at 15. Its count, 50 + 0 * 256, promises 50 data bytes and one follows.
  jobs::Bytes bytes;
  jobs::append(bytes, "Hello");
  jobs::append(bytes, {27, 'z', 13, 10, 12});
  jobs::append(bytes, "World");
  jobs::append(bytes, {27, 'L', 50, 0, 1});
  write("LPT1.PRN", bytes);
  EXPECT_EQ(runPreview("--printer 9pin -o page.png -", "LPT1.PRN"), 0) << stderr_;
  EXPECT_NE(stderr_.find("byte 5: unknown command ESC z"), std::string::npos) << stderr_;
  EXPECT_NE(stderr_.find("byte 15: truncated ESC L"), std::string::npos) << stderr_;
  EXPECT_NE(stderr_.find("2 commands skipped"), std::string::npos) << stderr_;
  EXPECT_TRUE(fs::exists(dir_ / "page-1.png"));
  EXPECT_TRUE(fs::exists(dir_ / "page-2.png"));
}

TEST_F(Cli, ACaptureFileBecomesAPdfBesideIt) {
  write("LPT1.PRN", jobs::returnAddressLabels({"A", "B", "C"}, 7, 3, 9, 2));
  EXPECT_EQ(runPreview("--paper label-1in LPT1.PRN"), 0) << stderr_;
  EXPECT_GT(fs::file_size(dir_ / "LPT1.pdf"), 500u);
  EXPECT_EQ(stderr_.find("skipped"), std::string::npos) << stderr_;
}

TEST_F(Cli, ExitStatusSaysWhatWentWrong) {
  EXPECT_EQ(runPreview("--help"), 0);
  // No file x was written, yet the status is 2 and not 1: the bad option counts before the missing
  // input.
  EXPECT_EQ(runPreview("--printer 7pin x"), 2);
  EXPECT_NE(stderr_.find("7pin"), std::string::npos);
  EXPECT_EQ(runPreview("missing.prn"), 1);
  EXPECT_NE(stderr_.find("cannot read missing.prn"), std::string::npos);
  write("job.prn", {'A'});
  EXPECT_EQ(runPreview("-o no/such/dir/out.png job.prn"), 1);
}

}  // namespace
}  // namespace tvx::preview
