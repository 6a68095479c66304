// Keys as a terminal sends them, typed into a real pseudo-terminal, come out
// as the BIOS key codes the program knows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/pty_session.h"

namespace tvx::testing {
namespace {

struct KeyCase {
  const char* name;
  std::string bytes;
  int code;
};

// clang-format off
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
    {"alt+X is alt+x", "\033X", keys::extended(0x2D)},
    {"alt+7", "\0337", keys::extended(0x7E)},
    {"alt+=", "\033=", keys::extended(0x83)},
    {"alt+.", "\033.", keys::extended(0x34)},
    {"alt+/", "\033/", keys::extended(0x35)},
    {"alt+,", "\033,", keys::extended(0x33)},
    {"alt+shift+1 is alt+1", "\033!", keys::extended(0x78)},
    {"alt+enter", "\033\r", keys::extended(0x1C)},
    {"alt+backspace", "\033\x7f", keys::extended(0x0E)},
    {"alt+tab", "\033\t", keys::extended(0xA5)},
    {"alt+escape", "\033\033", keys::extended(0x01)},
    {"alt+space is a space, as on the PC", "\033 ", keys::kSpace},
    {"alt+up counts as up", "\033\033[A", keys::kUp},
    {"alt with a key the PC has no Alt code for is dropped, not ESC", "\033\xc3\xa9" "b", 'b'},
    {"alt with a control key the PC has no Alt code for is dropped", "\033\x01" "b", 'b'},
    {"an unknown CSI key is dropped whole", "\033[99;3~" "b", 'b'},
    {"an unknown SS3 key is dropped whole", "\033Oz" "b", 'b'},
    {"invalid UTF-8 is dropped", "\xff\xc3" "b", 'b'},
    {"a UTF-8 surrogate is dropped", "\xed\xa0\x80" "b", 'b'},
    {"a mouse report beyond any terminal is no key", "\033[<35;2147483647;1M" "b", 'b'},
    {"an X10 mouse report is no key", "\033[M#!!" "b", 'b'},
    {"a paste is no key", "\033[200~pasted\r\033[201~" "b", 'b'},
    {"L stroke is transliterated", "\xc5\x81", 'L'},
    {"z acute is transliterated", "\xc5\xba", 'z'},
    {"o slash is transliterated", "\xc3\xb8", 'o'},
};
// clang-format on

// One child per terminal type, typing every case and reporting each code.
void expectKeyTable(const std::string& term) {
  PtyOptions options;
  options.term = term;
  PtySession session(options, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("ready");
    for (;;) report(std::to_string(machine.readKey()));
  });
  ASSERT_EQ(session.nextReport(), "ready");
  for (const KeyCase& key : kKeyCases) {
    session.type(key.bytes);
    auto code = session.nextReport();
    ASSERT_TRUE(code.has_value()) << term << ": no key for " << key.name;
    EXPECT_EQ(*code, std::to_string(key.code)) << term << ": " << key.name;
  }
  // Nothing left over: the next key is exactly the next one typed.
  session.type("Z");
  EXPECT_EQ(session.nextReport(), "90") << term;
}

TEST(TerminalKeyboard, DecodesKeysOnAnXtermDescription) { expectKeyTable("xterm-256color"); }
TEST(TerminalKeyboard, DecodesKeysOnATmuxDescription) { expectKeyTable("tmux-256color"); }
TEST(TerminalKeyboard, DecodesKeysOnADescriptionWithoutModifiedKeys) { expectKeyTable("screen"); }

// Characters CP437 lacks type their transliteration: one of a single
// character is that key, one of several comes as a text typed at once, as
// does the glyph of a control code from 14 to 31 (never the key of that
// code); the glyphs of 1 to 13 type nothing. Only a character without any
// transliteration types "?".
TEST(TerminalKeyboard, CharactersOutsideCp437TypeTheirTransliteration) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("ready");
    for (;;) {
      while (!machine.pasteWaiting() && !machine.keyWaiting()) machine.waitForInput();
      if (machine.keyWaiting()) {
        report("key " + std::to_string(machine.readKey()));
        continue;
      }
      std::string codes;
      for (int c = machine.takePasted(); c >= 0; c = machine.takePasted()) codes += " " + std::to_string(c);
      report("text" + codes);
    }
  });
  ASSERT_EQ(session.nextReport(), "ready");
  const struct {
    const char* typed;
    std::vector<std::string> reports;
  } cases[] = {
      {"\xe2\x82\xac", {"text 69 85 82"}},                 // the euro sign: EUR
      {"\xc5\x92", {"text 79 69"}},                         // the OE ligature
      {"\xc2\xbd", {"key 171"}},                            // one half is CP437's own
      {"\xc5\x81\xc3\xb3\x64\xc5\xba", {"key 76", "key 162", "key 100", "key 122"}},  // Łódź
      {"\xe2\x80\x9c", {"key 34"}},                        // a typographic quote
      {"\xe4\xb8\xad", {"key 63"}},                        // a CJK ideograph: ?
      {"\xe2\x86\x90", {"text 27"}},                       // the left arrow, not Esc
      {"\xc2\xa7", {"text 21"}},                            // the section sign
      {"\xe2\x99\xaa\xe2\x98\xba" "Z", {"key 90"}},     // the note (13) and the face (1): nothing
  };
  for (const auto& c : cases) {
    session.type(c.typed);
    for (const std::string& expected : c.reports) EXPECT_EQ(session.nextReport(), expected) << c.typed;
  }
}

TEST(TerminalKeyboard, LoneEscapeIsRecognisedQuickly) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("ready");
    report(std::to_string(machine.readKey()));
  });
  ASSERT_EQ(session.nextReport(), "ready");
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
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    report(std::to_string(machine.readKey()));
    machine.flushKeyboard();
    report(machine.keyWaiting() ? "more" : "empty");
    report(std::to_string(machine.readKey()));
  });
  ASSERT_EQ(session.nextReport(), "ready");
  session.type("\033[1;5D\033[Ax");
  EXPECT_EQ(session.nextReport(), std::to_string(keys::kCtrlLeft));
  EXPECT_EQ(session.nextReport(), "empty");
  session.type("\033[B");
  EXPECT_EQ(session.nextReport(), std::to_string(keys::kDown));
}

// A bracketed paste waits apart from the keys as CP437 text, line ends as
// '\n', however the terminal splits it.
TEST(TerminalKeyboard, PastedTextWaitsApartFromTheKeys) {
  PtySession session({}, [](terminal::RealMachine& machine, const PtySession::Report& report) {
    report("ready");
    for (;;) {
      while (!machine.pasteWaiting() && !machine.keyWaiting()) machine.waitForInput();
      if (machine.keyWaiting()) {
        report("key " + std::to_string(machine.readKey()));
        continue;
      }
      std::string text;
      // A report is one line: line ends are shown as '|'.
      for (int c = machine.takePasted(); c >= 0; c = machine.takePasted())
        text += c == '\n' ? '|' : static_cast<char>(c);
      report("paste " + text);
    }
  });
  ASSERT_EQ(session.nextReport(), "ready");
  const struct {
    std::vector<std::string> writes;  // as the terminal sends them, a pause between
    std::string text;
  } cases[] = {
      {{"\033[200~\xc5\x81\xc3\xb3\x64\xc5\xba\r\nx\ty\033[201~"},
       "L\xa2" "dz|x y"},
      {{"\033[200~one\rtwo\nthree\033[", "201~"}, "one|two|three"},
      {{"\033[200~a\033[A",
        "\x01" "b\033[201~"},
       "a[Ab"},  // control characters are not typed
  };
  for (const auto& c : cases) {
    for (const std::string& bytes : c.writes) {
      session.type(bytes);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    EXPECT_EQ(session.nextReport(), "paste " + c.text);
  }
  session.type("q");
  EXPECT_EQ(session.nextReport(), "key 113") << "keys after a paste are keys again";
}

}  // namespace
}  // namespace tvx::testing
