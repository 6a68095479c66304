// GETKEY and SIGNAL: keys, type-ahead, the mouse buttons and motion.
#include "platform/key_codes.h"
#include "tests/kit/windows/kit_fixture.h"

namespace tvx::testing {
namespace {

using KeysTest = KitTest;

TEST_F(KeysTest, TypeAheadIsDroppedAndOnlyTheFirstKeyReturned) {
  machine.typeAhead({'a', 'b', 'c'});
  machine.type('d');
  EXPECT_EQ(kit.GETKEY(), 'a');
  EXPECT_FALSE(kit.fromMouse());
  EXPECT_EQ(kit.GETKEY(), 'd');
  EXPECT_TRUE(machine.scriptDone());
}

// Only a field takes pasted text: waiting for a key anywhere else drops it,
// and keyOrPaste says it waits before any key typed after it.
TEST_F(KeysTest, PastedTextIsDroppedByGetkeyAndAnnouncedByKeyOrPaste) {
  machine.paste("1\nX");
  machine.type('d');
  EXPECT_EQ(kit.GETKEY(), 'd') << "a paste at a menu chooses nothing";
  EXPECT_FALSE(machine.pasteWaiting());

  machine.paste("ab");
  machine.type('e');
  EXPECT_EQ(kit.keyOrPaste(), WindowKit::kPasteWaiting);
  EXPECT_EQ(machine.takePasted(), 'a');
  EXPECT_EQ(kit.keyOrPaste(), WindowKit::kPasteWaiting);
  EXPECT_EQ(machine.takePasted(), 'b');
  EXPECT_EQ(kit.keyOrPaste(), 'e');
  EXPECT_TRUE(machine.scriptDone());
}

TEST_F(KeysTest, ExtendedKeysComeAsScanCodeTimes256) {
  machine.type({keys::kF10, keys::kShiftTab});
  EXPECT_EQ(kit.GETKEY(), 17408);
  EXPECT_EQ(kit.GETKEY(), 3840);
}

TEST_F(KeysTest, WaitingBlocksInsteadOfPolling) {
  // With nothing left to type the machine's blocking wait is reached; a
  // polling loop would spin on keyWaiting for ever instead.
  EXPECT_THROW(kit.GETKEY(), ScriptExhausted);
}

TEST_F(KeysTest, MouseButtonsGiveEnterAndEscape) {
  machine.pressLeft();
  machine.releaseLeft();
  machine.pressRight();
  EXPECT_EQ(kit.GETKEY(), keys::kEnter);
  EXPECT_TRUE(kit.fromMouse());
  EXPECT_EQ(kit.GETKEY(), keys::kEscape);
  EXPECT_TRUE(kit.fromMouse());
}

// The test machine hands a key over at the wait that follows a mouse event,
// as if both came at once; so each mouse event here is the last step of the
// script when GETKEY is to see it, and later steps are typed afterwards.

TEST_F(KeysTest, ButtonHeldThroughTwoCallsCountsOnce) {
  machine.pressLeft();
  EXPECT_EQ(kit.GETKEY(), keys::kEnter);
  // The second call waits for the release before it returns anything.
  EXPECT_THROW(kit.GETKEY(), ScriptExhausted);
}

TEST_F(KeysTest, EachPressCounts) {
  machine.pressLeft();
  EXPECT_EQ(kit.GETKEY(), keys::kEnter);
  machine.releaseLeft();
  machine.pressLeft();
  EXPECT_EQ(kit.GETKEY(), keys::kEnter);
  machine.releaseLeft();
  machine.type('x');
  EXPECT_EQ(kit.GETKEY(), 'x');
  EXPECT_FALSE(kit.fromMouse());
}

TEST_F(KeysTest, KeyTypedWhileTheButtonIsHeldComesAfterTheRelease) {
  machine.pressLeft();
  EXPECT_EQ(kit.GETKEY(), keys::kEnter);
  machine.type('x');
  machine.releaseLeft();
  EXPECT_EQ(kit.GETKEY(), 'x');
  EXPECT_FALSE(kit.fromMouse());
  EXPECT_TRUE(machine.scriptDone());
  EXPECT_FALSE(machine.mouseButtons().left);
}

struct MotionCase {
  int dx, dy;
  int code;  // 0: the motion gives nothing
};

class MotionTest : public KitTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MotionTest, MotionBeyondTheThresholdsBecomesArrowKeys) {
  const MotionCase& c = GetParam();
  machine.moveMouse(c.dx, c.dy);
  if (c.code == 0) {
    EXPECT_THROW(kit.GETKEY(), ScriptExhausted);  // still waiting
    EXPECT_FALSE(kit.fromMouse());
  } else {
    EXPECT_EQ(kit.GETKEY(), c.code);
    EXPECT_TRUE(kit.fromMouse());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, MotionTest,
    ::testing::Values(MotionCase{0, -18, keys::kUp}, MotionCase{0, 18, keys::kDown}, MotionCase{0, -17, 0},
                      MotionCase{0, 17, 0}, MotionCase{30, 0, 0}, MotionCase{-30, 0, 0}, MotionCase{34, 0, 0},
                      MotionCase{35, 0, keys::kRight}, MotionCase{-35, 0, keys::kLeft},
                      MotionCase{40, -20, keys::kUp}));  // up and down are looked at first

TEST_F(KeysTest, SmallMotionsAddUpWithinOneCall) {
  machine.moveMouse(0, -10);
  machine.moveMouse(0, -10);
  EXPECT_EQ(kit.GETKEY(), keys::kUp);
}

TEST_F(KeysTest, MotionSumsStartAfreshAtEachCall) {
  machine.moveMouse(0, -20);
  EXPECT_EQ(kit.GETKEY(), keys::kUp);
  machine.moveMouse(0, -10);
  EXPECT_THROW(kit.GETKEY(), ScriptExhausted);
}

TEST_F(KeysTest, ButtonsOnlyModeIgnoresMotion) {
  kit.setMouseMode(2);
  machine.moveMouse(0, -40);
  machine.moveMouse(60, 0);
  EXPECT_THROW(kit.GETKEY(), ScriptExhausted);
  machine.pressRight();
  EXPECT_EQ(kit.GETKEY(), keys::kEscape);
  EXPECT_TRUE(kit.fromMouse());
  machine.releaseRight();
  machine.type('k');
  EXPECT_EQ(kit.GETKEY(), 'k');
  EXPECT_FALSE(kit.fromMouse());
}

TEST_F(KeysTest, WithoutAMouseDriverOnlyKeysCount) {
  machine.removeMouse();
  machine.pressLeft();
  machine.moveMouse(0, -40);
  EXPECT_THROW(kit.GETKEY(), ScriptExhausted);
  machine.type('z');
  EXPECT_EQ(kit.GETKEY(), 'z');
}

struct SignalCase {
  int mode;
  int beeps;
};

class SignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalTest, SignalModeChoosesTheSound) {
  TestMachine machine;
  WindowKit kit(machine);
  kit.INITWIND(0, GetParam().mode, 8, 0, 0);
  kit.SIGNAL();
  EXPECT_EQ(machine.beeps(), GetParam().beeps);
}

INSTANTIATE_TEST_SUITE_P(Modes, SignalTest,
                         ::testing::Values(SignalCase{0, 0}, SignalCase{1, 1}, SignalCase{2, 1}));

}  // namespace
}  // namespace tvx::testing
