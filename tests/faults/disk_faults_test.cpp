// Saving where the disk refuses, and entry files that go away or hold what
// no editor would write: the disk-error box each time, the program carries
// on, the old entry file stays byte for byte and the entry in memory stays.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "maillist/entry_file.h"
#include "platform/posix/terminal/terminal_signals.h"
#include "tests/faults/fault_run.h"

namespace tvx::testing {
namespace {

const std::vector<std::string> kOldLines = {"Old Owner", "1 Old Road", "", "Oldtown", "OT1"};
const std::vector<std::string> kNewLines = {"New Owner", "22 New Street", "Flat 3", "Newtown", "NT2"};

// A small file system of its own (a tmpfs, where the machine lets the test
// mount one), unmounted with the test.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& path, const char* size) : path_(path) {
    std::filesystem::create_directories(path_);
    const std::string options = std::string("size=") + size + ",mode=0755";
    mounted_ = ::mount("tvx-test", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    error_ = errno;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  std::string why() const { return std::string("cannot mount a tmpfs here: ") + std::strerror(error_); }
  bool makeReadOnly() {
    return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Writes a filler file until the file system is full.
  void fill() {
    std::ofstream filler(path_ + "/filler", std::ios::binary);
    const std::string block(512, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  void makeRoom() { std::filesystem::remove(path_ + "/filler"); }

 private:
  std::string path_;
  bool mounted_ = false;
  int error_ = 0;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SaveRefused : ProgramRun {
  // Types the new entry, saves it over OLD, then shows the form again.
  void saveOverOld() {
    intoMailingList();
    typeEntry(kNewLines);
    save("OLD");
    machine.type('a');
    then([this] {
      EXPECT_EQ(formLine(1), "New Owner");
      EXPECT_EQ(formLine(5), "NT2");
    });
    machine.type(keys::kF10);
  }
};

TEST_F(SaveRefused, IntoADirectoryThatCannotBeWritten) {
  const std::string where = dir / "locked";
  SmallFileSystem disk(where, "1m");
  std::filesystem::create_directories(where);
  std::ofstream(where + "/OLD.ML6", std::ios::binary) << entryText(kOldLines);
  if (disk.mounted()) {
    ASSERT_TRUE(disk.makeReadOnly());
  } else if (::geteuid() != 0) {
    std::filesystem::permissions(where,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  } else {
    GTEST_SKIP() << disk.why();
  }
  useDirectory(where);
  saveOverOld();
  exitProgram();
  run();

  EXPECT_TRUE(exited);
  EXPECT_GE(machine.diskErrorBoxes(), 1);
  EXPECT_EQ(readAll(where + "/OLD.ML6"), entryText(kOldLines));
  EXPECT_FALSE(std::filesystem::exists(where + "/filler"));
}

TEST_F(SaveRefused, IntoAFullFileSystemAndAgainOnceThereIsRoom) {
  const std::string where = dir / "small";
  SmallFileSystem disk(where, "64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  std::ofstream(where + "/OLD.ML6", std::ios::binary) << entryText(kOldLines);
  disk.fill();
  useDirectory(where);
  saveOverOld();
  then([&] {
    EXPECT_EQ(readAll(where + "/OLD.ML6"), entryText(kOldLines));
    EXPECT_GE(machine.diskErrorBoxes(), 1);
    disk.makeRoom();
  });
  save("OLD");  // the offered name is the one typed before
  exitProgram();
  run();

  EXPECT_TRUE(exited);
  EXPECT_EQ(readAll(where + "/OLD.ML6"), entryText(kNewLines));
  // Nothing half-written is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(where), std::filesystem::directory_iterator()),
            1);
}

TEST_F(SaveRefused, UnderAFileSizeLimit) {
  std::ofstream(dir / "OLD.ML6", std::ios::binary) << entryText(kOldLines);
  // As the program starts: a file size limit must fail the write, not end it.
  terminal::signals::install();
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = 16;  // less than any entry
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  saveOverOld();
  exitProgram();
  run();
  ::setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_TRUE(exited);
  EXPECT_EQ(terminal::signals::endRequest(), 0);  // the limit asked for no end
  EXPECT_GE(machine.diskErrorBoxes(), 1);
  EXPECT_EQ(readAll(dir / "OLD.ML6"), entryText(kOldLines));
}

TEST_F(ProgramRun, EntryFileThatVanishesBetweenTheListAndTheLoad) {
  dir.write("AAA.ML6", entryText(kOldLines));
  dir.write("BBB.ML6", entryText(kNewLines));
  intoMailingList();
  typeEntry({"Kept Person", "", "", "", ""});
  machine.type('b');
  then([&] {
    EXPECT_TRUE(shows("AAA.ML6"));
    std::filesystem::remove(dir / "AAA.ML6");
  });
  machine.type(keys::kEnter);  // AAA, first in the list; the form follows a load
  then([&] {
    EXPECT_GE(machine.diskErrorBoxes(), 1);
    EXPECT_EQ(formLine(1), "Kept Person");
  });
  machine.type(keys::kF10);
  machine.type({'b', keys::kEnter});  // now BBB is first, and loads
  then([&] { EXPECT_EQ(formLine(1), "New Owner"); });
  machine.type(keys::kF10);
  exitProgram();
  run();
  EXPECT_TRUE(exited);
  EXPECT_EQ(dir.read("BBB.ML6"), entryText(kNewLines));
}

// Entry files that no editor of this program wrote: each loads, shows what
// it can, saves under another name exactly as read, and is left untouched.
struct OddFile {
  const char* what;
  std::string contents;
};

class OddEntryFile : public ProgramRun, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddEntryFile, LoadsAndSavesAsReadAndTheFileStaysAsItWas) {
  const OddFile& odd = GetParam();
  dir.write("ODD.ML6", odd.contents);
  intoMailingList();
  machine.type({'b', keys::kEnter});  // the form follows a load
  // The entry is made of what the DOS services read: at most the first MiB.
  EntryLines lines;
  const int found = splitEntryFile(std::string_view(odd.contents).substr(0, Dos::kReadFileLimit), lines);
  // The form shows what fits of the first line; leaving it with F10 changes nothing.
  std::string shown = lines[0].substr(0, 30);
  shown = shown.substr(0, shown.find_last_not_of(' ') + 1);
  then([&] { EXPECT_EQ(formLine(1), shown) << odd.what; });
  machine.type(keys::kF10);
  save("COPY");
  exitProgram();
  run();

  EXPECT_TRUE(exited) << odd.what;
  EXPECT_EQ(dir.read("ODD.ML6"), odd.contents) << odd.what;
  EXPECT_EQ(machine.diskErrorBoxes(), 5 - found) << odd.what;  // each missing line is an end of file
  EXPECT_EQ(dir.read("COPY.ML6"), entryFileText(lines)) << odd.what;
}

std::string binaryGarbage() {
  std::string bytes;
  uint32_t x = 12345;
  for (int i = 0; i < 4096; ++i) {
    x = x * 1103515245 + 12345;
    bytes.push_back(static_cast<char>(x >> 24));
  }
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Faults, OddEntryFile,
                         ::testing::Values(OddFile{"LF-only lines", "Ann Lee\n5 Oak Lane\n\nLeeds\nLS1\n"},
                                           OddFile{"NUL bytes", std::string("A\0B\r\n\0\0\0\r\n", 10)},
                                           OddFile{"a 10 MB line",
                                                   std::string(10 << 20, 'M') + "\r\nRest\r\n"},
                                           OddFile{"binary garbage", binaryGarbage()}),
                         [](const ::testing::TestParamInfo<OddFile>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace tvx::testing
