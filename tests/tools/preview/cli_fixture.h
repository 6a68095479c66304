#pragma once
// torvenix-preview run as a user runs it, in a directory of its own: the
// program named by TVX_PREVIEW, its exit status and what it told on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/preview/torvenix_jobs.h"

namespace tvx::preview::testing {

namespace fs = std::filesystem;

class PreviewCli : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* exe = std::getenv("TVX_PREVIEW");
    if (!exe) GTEST_SKIP() << "TVX_PREVIEW is not set";
    exe_ = exe;
    dir_ = fs::temp_directory_path() / ("tvx_cli_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void write(const std::string& name, const jobs::Bytes& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Runs the preview in the test directory; returns the exit status.
  int runPreview(const std::string& arguments, const std::string& stdinFile = "") {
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
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool told(const std::string& text) const { return stderr_.find(text) != std::string::npos; }
  std::string exe_;
  fs::path dir_;
  std::string stderr_;
};

}  // namespace tvx::preview::testing
