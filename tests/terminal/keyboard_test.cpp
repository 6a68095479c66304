// Keys as a terminal sends them, typed into a real pseudo-terminal, come out
// as the BIOS key codes the program knows.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/key_codes.h"
#include "tests/terminal/pty_session.h"

namespace tvx::testing {
namespace {

// One row of the table: the bytes typed at the terminal and the single key code they must produce.
struct KeyCase {
  const char* name;
  std::string bytes;
  int code;
};

// Several rows lead to one code, since terminals differ in what they send for a key. Accented
// letters arrive as UTF-8 and must come out as their CP437 code, so C3 A9 gives 130. The last row
// types a euro sign and then b, and expects b as the first code reported. Its string is split in
// two because the b would otherwise be read as part of the hex escape.
const KeyCase kKeyCases[] = {
    {"up, normal mode", "\033[A", keys::kUp},
    {"up, application mode", "\033OA", keys::kUp},
    {"down", "\033[B", keys::kDown},
    {"left", "\033OD", keys::kLeft},
    {"right", "\033[C", keys::kRight},
    {"home", "\033[H", keys::kHome},
    {"home, VT220", "\033[1~", keys::kHome},
    {"end", "\033[F", keys::kEnd},
    {"end, VT220", "\033[4~", keys::kEnd},
    {"page up", "\033[5~", keys::kPageUp},
    {"page down", "\033[6~", keys::kPageDown},
    {"insert", "\033[2~", keys::kInsert},
    {"delete", "\033[3~", keys::kDelete},
    {"ctrl+left", "\033[1;5D", keys::kCtrlLeft},
    {"ctrl+right", "\033[1;5C", keys::kCtrlRight},
    {"ctrl+home", "\033[1;5H", keys::kCtrlHome},
    {"ctrl+end", "\033[1;5F", keys::kCtrlEnd},
    {"ctrl+left, rxvt", "\033Od", keys::kCtrlLeft},
    {"shift+up is up", "\033[1;2A", keys::kUp},
    {"shift+tab", "\033[Z", keys::kShiftTab},
    {"F1", "\033OP", keys::kF1},
    {"F4", "\033OS", keys::kF4},
    {"F5", "\033[15~", keys::kF5},
    {"F10", "\033[21~", keys::kF10},
    {"F1, Linux console", "\033[[A", keys::kF1},
    {"backspace as DEL", "\x7f", keys::kBackspace},
    {"backspace as BS", "\b", keys::kBackspace},
    {"enter", "\r", keys::kEnter},
    {"tab", "\t", keys::kTab},
    {"ctrl-c is a key", "\x03", 3},
    {"ctrl-z is a key", "\x1a", 26},
    {"ctrl-backslash is a key", "\x1c", 28},
    {"ctrl-s is a key", "\x13", 19},
    {"ctrl-e", "\x05", 5},
    {"letter", "a", 'a'},
    {"e acute", "\xc3\xa9", 130},
    {"n tilde", "\xc3\xb1", 164},
    {"U umlaut", "\xc3\x9c", 154},
    {"pound sign", "\xc2\xa3", 156},
    {"lone escape", "\033", keys::kEscape},
    {"alt+x sent as ESC x", "\033x", keys::extended(0x2D)},
    {"a character CP437 lacks is not typed", "\xe2\x82\xac" "b", 'b'},
};

// One child per terminal type, typing every case and reporting each code.
void expectKeyTable(const std::string& term) {
  PtyOptions options;
  options.term = term;
  PtySession session(options, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("ready");
    // The loop has no end of its own, so one child serves the whole table.
    for (;;) report(std::to_string(machine.readKey()));
  });
  // Nothing is typed until the child has its machine running and says so.
  ASSERT_EQ(session.nextReport(), "ready");
  for (const KeyCase& key : kKeyCases) {
    session.type(key.bytes);
    // Waiting for each code before typing the next case keeps the cases apart; a lone escape
    // directly followed by other bytes could be read as one longer sequence.
    auto code = session.nextReport();
    // A missing report would pair every later code with the wrong row, so the run stops here.
    ASSERT_TRUE(code.has_value()) << term << ": no key for " << key.name;
    EXPECT_EQ(*code, std::to_string(key.code)) << term << ": " << key.name;
  }
  // Nothing left over: the next key is exactly the next one typed.
  session.type("Z");
  // 90 is the code of Z. A stray code from an earlier case would be reported in its place.
  EXPECT_EQ(session.nextReport(), "90") << term;
}

TEST(TerminalKeyboard, DecodesKeysOnAnXtermDescription) { expectKeyTable("xterm-256color"); }
TEST(TerminalKeyboard, DecodesKeysOnATmuxDescription) { expectKeyTable("tmux-256color"); }
TEST(TerminalKeyboard, DecodesKeysOnADescriptionWithoutModifiedKeys) { expectKeyTable("screen"); }

TEST(TerminalKeyboard, LoneEscapeIsRecognisedQuickly) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("ready");
    report(std::to_string(machine.readKey()));
  });
  ASSERT_EQ(session.nextReport(), "ready");
  // The clock starts after "ready", which leaves the start of the child out of the measured time.
  auto start = std::chrono::steady_clock::now();
  session.type("\033");
  EXPECT_EQ(session.nextReport(), "27");
  auto elapsed = std::chrono::steady_clock::now() - start;
  // Well under the terminal library's default of a second.
  EXPECT_LT(elapsed, std::chrono::milliseconds(400));
}

TEST(TerminalKeyboard, BufferHoldsWholeKeysAndFlushEmptiesIt) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("ready");
    // Wait until the three keys below are all in.
    while (!machine.keyWaiting()) machine.waitForInput();
    // keyWaiting can turn true on the first key alone, so the pause gives the rest time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    report(std::to_string(machine.readKey()));
    // Up and x are still unread here and must both go.
    machine.flushKeyboard();
    report(machine.keyWaiting() ? "more" : "empty");
    report(std::to_string(machine.readKey()));
  });
  ASSERT_EQ(session.nextReport(), "ready");
  // Three keys in ten bytes: ctrl+left takes six, up three and x one. Reading the first must take
  // exactly its six bytes.
  session.type("\033[1;5D\033[Ax");
  EXPECT_EQ(session.nextReport(), std::to_string(keys::kCtrlLeft));
  EXPECT_EQ(session.nextReport(), "empty");
  // Typed only after "empty" has been seen, so the flush cannot have swallowed it. It also shows
  // that reading still works after a flush.
  session.type("\033[B");
  EXPECT_EQ(session.nextReport(), std::to_string(keys::kDown));
}

}  // namespace
}  // namespace tvx::testing
