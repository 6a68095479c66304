// The printer font codes: the exact bytes of every font command and the
// relation of "RESET" to the reset sequence of the printer channel.
#include <gtest/gtest.h>

#include "labels/font_table.h"
#include "printer/printer_channel.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

using testing::bytes;

TEST(FontTable, EveryCommandHasItsEscPBytesInMenuOrder) {
  struct Row {
    const char* menuText;
    std::string bytes;
  };
  const std::vector<Row> expected = {
      {"RESET",
       bytes({27, 80, 18, 27, 70, 27, 53, 27, 107, 48, 27, 112, 48, 27, 87, 48, 27, 119, 48, 27, 45, 48})},
      {"10 char/inch", bytes({27, 80})},
      {"12 char/inch", bytes({27, 77})},
      {"15 char/inch", bytes({27, 103})},
      {"Condensed", bytes({15})},
      {"LQ", bytes({27, 120, 49})},
      {"Bold", bytes({27, 69})},
      {"Italic", bytes({27, 52})},
      {"Proportional", bytes({27, 112, 49})},
      {"Double Wide", bytes({27, 87, 49})},
      {"Double High", bytes({27, 119, 49})},
      {"Underline", bytes({27, 45, 49})},
  };
  ASSERT_EQ(fontTable().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].menuText);
    EXPECT_STREQ(fontTable()[i].menuText, expected[i].menuText);
    EXPECT_EQ(fontTable()[i].bytes, expected[i].bytes);
  }
}

TEST(FontTable, ResetIsThePrinterResetWithTheRomanTypefaceAfterCancelItalic) {
  testing::TestMachine machine;
  WindowKit kit(machine);
  kit.INITWIND(0, 0, 8, 0, 0);
  PrinterChannel printer(kit);
  printer.PRNRESET();
  std::string reset = machine.printer().bytes();
  ASSERT_EQ(reset.size(), 19u);
  // After ESC P, DC2, ESC F, ESC 5 come the three bytes of ESC k 0.
  reset.insert(7, bytes({27, 107, 48}));
  EXPECT_EQ(fontTable()[0].bytes, reset);
  EXPECT_EQ(fontTable()[0].bytes.find(bytes({27, 120})), std::string::npos)
      << "the reset leaves letter quality alone";
}

TEST(FontTable, MenuTextsFitTheFontListAndTheMenuRows) {
  const std::vector<std::string> texts = fontMenuTexts();
  ASSERT_EQ(texts.size(), 12u);
  for (const std::string& text : texts) EXPECT_LE(text.size(), 12u) << text;
}

}  // namespace
}  // namespace tvx
