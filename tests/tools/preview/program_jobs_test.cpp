// The preview's measurements hold for what the program itself sends: the
// return-address labels printed by the program's own job code are byte for
// byte the jobs the preview is measured on, and rendered they advance the
// paper by one inch per label on both printer families.
#include <gtest/gtest.h>

#include "borders/border_state.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"
#include "retlabels/return_address_printing.h"
#include "tests/support/test_machine.h"
#include "tests/tools/preview/preview_fixture.h"

namespace tvx::preview::testing {
namespace {

struct FamilyCase {
  PrinterFamily family;
  int smallFeed;
  int tailFeed;
};

class ProgramReturnAddressJob : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(ProgramReturnAddressJob, IsTheMeasuredJobAndFeedsOneInchPerLabel) {
  const FamilyCase c = GetParam();
  const std::array<std::string, 3> lines = {"Ann Example", "12 Oak Lane", "Springfield IL"};
  for (int border : {1, 4, 8}) {
    tvx::testing::TestMachine machine;
    WindowKit kit(machine);
    kit.INITWIND(0, 0, 8, 0, 0);
    PrinterChannel printer(kit);
    BorderState borders;
    ReturnAddressJob job;
    job.lines = lines;
    job.BorderNumber = border;
    job.SmallFeed = c.smallFeed;
    job.TailFeed = c.tailFeed;
    job.Copies = 2;
    ASSERT_TRUE(sendReturnAddressJob(printer, borders, job));

    const std::string& sent = machine.printer().bytes();
    const jobs::Bytes program(sent.begin(), sent.end());
    EXPECT_EQ(program, jobs::returnAddressLabels(lines, border, c.smallFeed, c.tailFeed, 2))
        << "border " << border;

    const Interpretation rendered = run(program, c.family);
    EXPECT_EQ(rendered.skippedCommands, 0u);
    const Document& d = rendered.document;
    const Units start = pageSetupFor(*stockByName("sheet")).originY;
    EXPECT_EQ(d.feedTo(d.end.page, d.end.y) - start, 2 * kUnitsPerInch) << "border " << border;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, ProgramReturnAddressJob,
                         ::testing::Values(FamilyCase{PrinterFamily::NinePin, 4, 10},
                                           FamilyCase{PrinterFamily::TwentyFourPin, 3, 9}));

}  // namespace
}  // namespace tvx::preview::testing
