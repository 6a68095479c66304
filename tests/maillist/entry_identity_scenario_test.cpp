// Each row of the mailing list is the file it was read from: names that
// show alike, names with control characters and case twins load, save back,
// print and delete their own file; a typed name that could mean either twin,
// a read-only file and a removed directory are refused with the boxes and
// nothing is written.
#include <sys/stat.h>

#include <filesystem>

#include "tests/maillist/mailing_list_fixture.h"

namespace tvx::testing {
namespace {

using EntryIdentity = MailingListScenario;

// Two files, each with its own first line.
struct FilePair {
  std::string first;
  std::string second;
};

const FilePair kPairs[] = {
    {"A\xc5\x82.ML6", "A\xc5\x9b.ML6"},  // UTF-8 letters CP437 lacks: both show A?.ML6
    {"M\xfcller.ML6", "M\xf6ller.ML6"},  // Latin-1 bytes, no UTF-8: both show M?ller.ML6
    {"TAB\t.ML6", "ONE\x01.ML6"},        // control characters
};

std::vector<std::string> linesOf(const std::string& file) { return {"line of " + file, "", "", "", ""}; }

struct Twins : EntryIdentity {
  void writePair(const FilePair& pair) {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::remove(entry.path());
    dir.write(pair.first, entryFile(linesOf(pair.first)));
    dir.write(pair.second, entryFile(linesOf(pair.second)));
  }
  // Load File of row 1 or 2; `loaded` gets the first line it brought.
  void load(int row, std::string& loaded) {
    machine.type('b');
    if (row == 2) machine.type(keys::kDown);
    machine.type({keys::kEnter, keys::kF10});
    machine.then([this, &loaded] { loaded = data.entry[0]; });
  }
  void boxes(const std::string& first, int count) {
    for (int box = 0; box < count; ++box) {
      expectShown(box == 0 ? first : kUnidentified);
      machine.type(keys::kEnter);
    }
    expectShown(kUnidentified, false);
  }
};

TEST_F(Twins, EachRowLoadsPrintsAndDeletesItsOwnFile) {
  for (const FilePair& pair : kPairs) {
    SCOPED_TRACE(pair.first);
    writePair(pair);
    std::string row1;
    std::string row2;
    load(1, row1);
    load(2, row2);
    machine.type('f');
    machine.then([this] { machine.quietPolls(2); });
    machine.type(keys::kEnter);
    machine.type({'d', keys::kDown, keys::kEnter, 'y'});
    expectShown(kUnidentified, false);
    quit();
    const size_t printedBefore = sent().size();
    run();
    ASSERT_FALSE(scriptRanOut);

    const std::set<std::string> both = {linesOf(pair.first)[0], linesOf(pair.second)[0]};
    EXPECT_EQ((std::set<std::string>{row1, row2}), both);
    const std::string printed = sent().substr(printedBefore);
    const std::string firstLabel = labelBytes(linesOf(pair.first));
    const std::string secondLabel = labelBytes(linesOf(pair.second));
    EXPECT_TRUE(printed == firstLabel + secondLabel || printed == secondLabel + firstLabel);
    // Row 2 went; what is left is the file row 1 loaded.
    ASSERT_EQ(dir.names().size(), 1u);
    const std::string left = *dir.names().begin();
    EXPECT_EQ(linesOf(left)[0], row1);
    EXPECT_EQ(dir.read(left), entryFile(linesOf(left)));
  }
}

TEST_F(Twins, EachCaseTwinSavesBackIntoItself) {
  // Both orders of making them, and both rows.
  for (const FilePair& pair : {FilePair{"SMITH.ML6", "smith.ml6"}, FilePair{"smith.ml6", "SMITH.ML6"}}) {
    for (int row : {1, 2}) {
      SCOPED_TRACE(pair.first + " row " + std::to_string(row));
      writePair(pair);
      std::string loaded;
      load(row, loaded);
      machine.then([this] { data.entry = {"saved", "", "", "", ""}; });
      machine.type({'c', keys::kEnter});  // the offered name as it is
      expectShown(kUnidentified, false);
      quit();
      run();
      ASSERT_FALSE(scriptRanOut);
      EXPECT_EQ(dir.names(), (std::set<std::string>{"SMITH.ML6", "smith.ml6"}));
      for (const std::string& file : {pair.first, pair.second}) {
        const bool wasLoaded = linesOf(file)[0] == loaded;
        EXPECT_EQ(dir.read(file),
                  entryFile(wasLoaded ? std::vector<std::string>{"saved", "", "", "", ""} : linesOf(file)))
            << file;
      }
    }
  }
}

TEST_F(Twins, ATypedNameThatCouldMeanEitherTwinWritesNothing) {
  writePair({"SMITH.ML6", "smith.ml6"});
  typeEntry({"Someone", "", "", "", ""});
  save("Smith");
  // The creation and each of the five line writes.
  boxes(kUnidentified, 6);
  // An exact name (the extension is always ".ML6") still reaches its twin.
  save("SMITH");
  expectShown(kUnidentified, false);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"SMITH.ML6", "smith.ml6"}));
  EXPECT_EQ(dir.read("SMITH.ML6"), entryFile({"Someone", "", "", "", ""}));
  EXPECT_EQ(dir.read("smith.ml6"), entryFile(linesOf("smith.ml6")));
}

TEST_F(Twins, AReadOnlyFileRefusesSaveAndDeleteAndKeepsItsBytes) {
  const std::string original = entryFile(linesOf("LOCKED.ML6"));
  dir.write("LOCKED.ML6", original);
  ASSERT_EQ(::chmod((dir / "LOCKED.ML6").c_str(), 0444), 0);
  std::string loaded;
  load(1, loaded);
  machine.then([this] { data.entry = {"changed", "", "", "", ""}; });
  machine.type({'c', keys::kEnter});  // back into the loaded file
  boxes(kUnidentified, 6);
  save("locked");  // typed, found without regard to case
  boxes(kUnidentified, 6);
  machine.type({'d', keys::kEnter, 'y'});
  boxes(kUnidentified, 1);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(loaded, "line of LOCKED.ML6");
  EXPECT_EQ(dir.names(), std::set<std::string>{"LOCKED.ML6"});
  EXPECT_EQ(dir.read("LOCKED.ML6"), original);
  struct stat info{};
  ASSERT_EQ(::stat((dir / "LOCKED.ML6").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

TEST_F(Twins, ARemovedWorkingDirectoryWritesNowhere) {
  dir.makeDirectory("gone");
  useDirectory(dir / "gone");
  std::filesystem::remove(dir / "gone");
  typeEntry({"Someone", "", "", "", ""});
  save("NEW");
  // The creation finds no directory; the five line writes have no file.
  boxes(kPathNotFound, 6);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_TRUE(dir.names().empty());
  EXPECT_FALSE(std::filesystem::exists("/NEW.ML6"));
}

}  // namespace
}  // namespace tvx::testing
