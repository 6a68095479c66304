// From an address book to a CUPS queue with no screen: the address tool
// imports a vCard file into a directory, `torvenix print mailing-list`
// prints it to a queue of a scheduler of the test's own, as one job whose
// bytes are the ones the screens send for "F. Print Mail List".
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/platform/posix/cups_server.h"
#include "tests/print_command/print_fixture.h"

namespace tvx::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kBook[] =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jane Doe\r\nN:Doe;Jane;;;\r\n"
    "ADR;TYPE=home:;;1 Main St;Albany;NY;12207;USA\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Hans Meier\r\nN:Meier;Hans;;;\r\nORG:Meier & Sohn\r\n"
    "ADR;TYPE=work:;;Hauptstrasse 5;Berlin;;10115;Germany\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Able\r\nN:Able;Ann;;;\r\n"
    "ADR;TYPE=home:;;2 Oak Lane;Leeds;;LS1 4AP;United Kingdom\r\nEND:VCARD\r\n";

std::string quoted(const std::string& text) { return "'" + text + "'"; }

int jobsOn(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs(&jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

struct ImportAndPrint : ScreensAndCommand {
  CupsServer cups;
};

TEST_F(ImportAndPrint, AnImportedBookGoesToTheQueueAsOneJobOfTheScreensBytes) {
  ASSERT_TRUE(cups.addQueue("labels"));
  dir.write("book.vcf", kBook);
  const std::string club = dir / "club";
  const std::string line = std::string(TVX_ADDRESSES_BINARY) + " import " + quoted(dir / "book.vcf") +
                           " --dir " + quoted(club) + " >/dev/null 2>&1 && " + TVX_BINARY +
                           " print mailing-list --all --dir " + quoted(club) + " --lpt1 cups:labels 2>" +
                           quoted(dir / "err") + " </dev/null";
  // No terminal: the command runs without TERM, its output redirected.
  ASSERT_EQ(std::system(("mkdir -p " + quoted(club) + " && env -u TERM sh -c " + quoted(line)).c_str()), 0)
      << dir.read("err");

  // The same directory through the screens.
  machine.setDos(makePosixDos(club));
  reader = std::make_unique<DirectoryReader>(machine.dos());
  machine.type('f');
  machine.then([this] { machine.quietPolls(3); });
  machine.type(keys::kEnter);
  quit();
  visitMailingList();
  ASSERT_FALSE(scriptRanOut);
  ASSERT_NE(sent().find("Jane Doe"), std::string::npos);

  for (auto end = std::chrono::steady_clock::now() + 15s;
       cups.read("labels").size() < sent().size() && std::chrono::steady_clock::now() < end;)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(cups.read("labels"), sent());
  EXPECT_EQ(jobsOn("labels"), 1);
  EXPECT_EQ(dir.read("err"),
            "torvenix: 1 job, " + std::to_string(sent().size()) + " bytes to LPT1 (cups:labels)\n");
}

}  // namespace
}  // namespace tvx::testing
