/*
 * Plays a script of steps to the program under test, strictly in order. The script methods append
 * steps to script_; polls and waits take them from the front, moving keys to buffer_, pasted text
 * to paste_ and mouse changes to the button and motion state. Actions run as soon as they reach
 * the front, before the step behind them is looked at. The printer port is tied in through
 * keyWaiting and waitForInput, which both mark a job boundary. Screen helpers for checking the
 * results follow at the end.
 */
#include "tests/support/test_machine.h"
#include "platform/posix/posix_services.h"

#include <stdlib.h>

#include <filesystem>

namespace tvx::testing {

uint8_t TestPrinterPort::status() { return status_; }

void TestPrinterPort::write(std::string_view bytes) {
  // After one failed write the rest of the job is dropped, even if failWrites(false) comes in
  // between; only jobBoundary lets bytes through again.
  if (jobFailed_) return;
  if (failing_) {
    jobFailed_ = true;
    failureToReport_ = true;
    return;
  }
  bytes_.append(bytes);
}

void TestPrinterPort::jobBoundary() {
  ++boundaries_;
  jobFailed_ = false;
}

bool TestPrinterPort::takeWriteFailure() {
  // Reading the failure clears it, so each failed job is told once; jobBoundary leaves it pending.
  bool failed = failureToReport_;
  failureToReport_ = false;
  return failed;
}

TestMachine::TestMachine() = default;

void TestMachine::type(int key) { push(Step{Step::kKeys, {key}, {}, {}, 0, 0, {}}); }

void TestMachine::type(std::initializer_list<int> keys) {
  // One step per key: type({65, 66}) needs two deliveries, while typeAhead({65, 66}) puts both
  // keys in the buffer at once.
  for (int key : keys) type(key);
}

void TestMachine::typeText(const std::string& text) {
  for (unsigned char c : text) type(static_cast<int>(c));
}

void TestMachine::typeAhead(std::vector<int> keys) {
  push(Step{Step::kKeys, std::move(keys), {}, {}, 0, 0, {}});
}

void TestMachine::then(std::function<void()> action) {
  push(Step{Step::kAction, {}, std::move(action), {}, 0, 0, {}});
}

// A step holds the state of both buttons, so pressRight after pressLeft leaves only the right one
// down.
void TestMachine::pressLeft() { push(Step{Step::kMouse, {}, {}, {true, false}, 0, 0, {}}); }
void TestMachine::releaseLeft() { push(Step{Step::kMouse, {}, {}, {false, false}, 0, 0, {}}); }
void TestMachine::pressRight() { push(Step{Step::kMouse, {}, {}, {false, true}, 0, 0, {}}); }
void TestMachine::releaseRight() { push(Step{Step::kMouse, {}, {}, {false, false}, 0, 0, {}}); }

// Motion leaves the buttons as they are; the key list -1 tells it apart.
void TestMachine::moveMouse(int horizontalMickeys, int verticalMickeys) {
  push(Step{Step::kMouse, {-1}, {}, {}, horizontalMickeys, verticalMickeys, {}});
}

void TestMachine::paste(const std::string& text) {
  Step step;
  step.kind = Step::kPaste;
  step.text = text;
  push(std::move(step));
}

bool TestMachine::pasteWaiting() {
  runActions();
  if (!script_.empty() && script_.front().kind == Step::kPaste) {
    paste_ += script_.front().text;
    script_.pop_front();
  }
  return !paste_.empty();
}

int TestMachine::takePasted() {
  if (paste_.empty()) return -1;
  // Through unsigned char, so that byte 82h comes out as 130 and cannot be confused with the -1
  // for no paste.
  const auto character = static_cast<unsigned char>(paste_.front());
  paste_.erase(0, 1);
  return character;
}

size_t TestMachine::keysLeft() const {
  size_t count = buffer_.size();
  for (const Step& step : script_)
    if (step.kind == Step::kKeys) count += step.keys.size();
  return count;
}

void TestMachine::runActions() {
  while (!script_.empty() && script_.front().kind == Step::kAction) {
    auto action = std::move(script_.front().action);
    // The step is removed before its action runs, because the action may itself poll the machine
    // or append steps.
    script_.pop_front();
    action();
  }
}

bool TestMachine::deliverNextKeys() {
  runActions();
  // A mouse or paste step at the front holds back the keys behind it until waitForInput or
  // pasteWaiting has consumed it.
  if (script_.empty() || script_.front().kind != Step::kKeys) return false;
  for (int key : script_.front().keys) buffer_.push_back(key);
  script_.pop_front();
  return true;
}

bool TestMachine::keyWaiting() {
  ++waits_;
  printer_.jobBoundary();
  // The next step is fetched only when the buffer is empty, so a flush cannot drop keys of later
  // steps.
  if (buffer_.empty()) deliverNextKeys();
  return !buffer_.empty();
}

int TestMachine::readKey() {
  if (buffer_.empty() && !deliverNextKeys()) {
    waitForInput();
    if (buffer_.empty() && !deliverNextKeys()) throw ScriptExhausted();
  }
  int key = buffer_.front();
  buffer_.pop_front();
  return key;
}

void TestMachine::flushKeyboard() {
  buffer_.clear();
  paste_.clear();
}

void TestMachine::waitForInput() {
  ++waits_;
  printer_.jobBoundary();
  if (!buffer_.empty()) return;
  runActions();
  if (script_.empty()) throw ScriptExhausted();
  Step& step = script_.front();
  if (step.kind == Step::kPaste) {
    paste_ += step.text;
    script_.pop_front();
    return;
  }
  if (step.kind == Step::kMouse) {
    if (!step.keys.empty() && step.keys.front() == -1) {
      motionX_ += step.dx;
      motionY_ += step.dy;
    } else {
      buttons_ = step.buttons;
    }
    script_.pop_front();
    return;
  }
  // A key step: the next keyWaiting delivers it.
}

bool TestMachine::resetMouse() {
  // Motion gathered before the reset is discarded, whether or not a mouse is installed.
  motionX_ = motionY_ = 0;
  return mouseInstalled_;
}

void TestMachine::readMouseMotion(int& horizontalMickeys, int& verticalMickeys) {
  horizontalMickeys = motionX_;
  verticalMickeys = motionY_;
  // Motion adds up between reads: moves of 3 and 4 read as 7, and the next read gives 0.
  motionX_ = motionY_ = 0;
}

Dos& TestMachine::dos() {
  if (!dos_) {
    // A test that did not choose a directory gets an empty one of its own.
    char pattern[] = "/tmp/tvx-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a directory for the test");
    // mkdtemp has written the finished name into pattern by now.
    ownDirectory_ = pattern;
    dos_ = makePosixDos(ownDirectory_);
  }
  return *dos_;
}

TestMachine::~TestMachine() {
  // The DOS services go first, while the directory they work on still exists.
  dos_.reset();
  if (!ownDirectory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(ownDirectory_, ignored);
  }
}

std::string screenText(const TextScreen& screen, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(screen.cell(row, column + i).character));
  return text;
}

std::string screenRow(const TextScreen& screen, int row) {
  return screenText(screen, row, 1, TextScreen::kColumns);
}

uint8_t attributeAt(const TextScreen& screen, int row, int column) {
  return screen.cell(row, column).attribute;
}

bool attributesAre(const TextScreen& screen, int row, int column, int length, uint8_t attribute) {
  for (int i = 0; i < length; ++i)
    if (screen.cell(row, column + i).attribute != attribute) return false;
  return true;
}

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace tvx::testing
