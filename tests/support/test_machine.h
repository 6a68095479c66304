#pragma once
// The test machine: a stand-in PC whose keyboard and mouse follow a script,
// whose printer port records every byte and can be switched off and on, and
// whose clock and DOS services belong to the test.
//
// The keyboard hands out its script one key per wait: a key counts as typed
// only once the program polls or waits for it, so the flush of the keyboard
// buffer in GETKEY drops nothing the script meant to type. typeAhead() puts
// several keys into the buffer at one poll, to test type-ahead on purpose.
// When the program waits and the script has nothing more, ScriptExhausted is
// thrown: a scenario test catches it to end the run where it stands.
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace tvx::testing {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script is exhausted") {}
};

class TestPrinterPort : public PrinterPort {
 public:
  uint8_t status() override;
  void write(std::string_view bytes) override;
  void jobBoundary() override;
  bool takeWriteFailure() override;
  void close(std::chrono::milliseconds) override {}
  uint64_t bytesSent() const override { return bytes_.size(); }
  std::string description() const override { return "test printer"; }

  // The printer as a person handles it.
  void switchOn() { status_ = printer_status::kReady; }
  void switchOff() { status_ = 0x08 | 0x10 | 0x20; }  // off line, error, no paper: not 90h
  void setStatus(uint8_t status) { status_ = status; }
  // From now on writes fail (a printer that went away mid-job).
  void failWrites(bool fail) { failing_ = fail; }

  const std::string& bytes() const { return bytes_; }
  void clearBytes() { bytes_.clear(); }

  int jobBoundaries() const { return boundaries_; }

 private:
  uint8_t status_ = printer_status::kReady;
  std::string bytes_;
  bool failing_ = false;
  bool jobFailed_ = false;
  bool failureToReport_ = false;
  int boundaries_ = 0;
};

class TestMachine : public Machine {
 public:
  TestMachine();
  ~TestMachine() override;

  // --- Script ---
  void type(int key);
  void type(std::initializer_list<int> keys);
  // Each character of the text is one key (CP437 codes).
  void typeText(const std::string& text);
  // Several keys that arrive in the buffer at the same poll.
  void typeAhead(std::vector<int> keys);
  // Runs when the script reaches this point, before the next key is typed.
  void then(std::function<void()> action);
  void pressLeft();
  void releaseLeft();
  void pressRight();
  void releaseRight();
  void moveMouse(int horizontalMickeys, int verticalMickeys);
  // A bracketed paste of CP437 text, '\n' for each line end, arriving at
  // the next poll.
  void paste(const std::string& text);
  // No mouse driver answers the reset.
  void removeMouse() { mouseInstalled_ = false; }

  bool scriptDone() const { return script_.empty() && buffer_.empty(); }
  size_t keysLeft() const;
  // How many times the program polled or waited for the keyboard.
  int keyboardWaits() const { return waits_; }

  // --- Machine ---
  bool keyWaiting() override;
  int readKey() override;
  void flushKeyboard() override;
  bool pasteWaiting() override;
  int takePasted() override;
  void dropPaste() override { paste_.clear(); }
  void waitForInput() override;
  bool resetMouse() override;
  MouseButtons mouseButtons() override { return buttons_; }
  void readMouseMotion(int& horizontalMickeys, int& verticalMickeys) override;
  void beep() override { ++beeps_; }
  DosDate today() override { return date_; }
  PrinterPort& printerPort() override { return printer_; }
  Dos& dos() override;

  TestPrinterPort& printer() { return printer_; }
  void setDate(DosDate date) { date_ = date; }
  // The DOS services for this test, over a directory of its own. Without
  // one, dos() makes an empty temporary directory, removed with the machine.
  void setDos(std::unique_ptr<Dos> dos) { dos_ = std::move(dos); }
  int beeps() const { return beeps_; }

 private:
  struct Step {
    enum Kind { kKeys, kAction, kMouse, kPaste } kind = kKeys;
    std::vector<int> keys;
    std::function<void()> action;
    MouseButtons buttons;
    int dx = 0;
    int dy = 0;
    std::string text;
  };
  void runActions();
  bool deliverNextKeys();
  void push(Step step) { script_.push_back(std::move(step)); }

  std::deque<Step> script_;
  std::deque<int> buffer_;
  std::string paste_;
  TestPrinterPort printer_;
  std::unique_ptr<Dos> dos_;
  std::string ownDirectory_;
  DosDate date_{1991, 5, 7, 2};
  MouseButtons buttons_;
  int motionX_ = 0;
  int motionY_ = 0;
  bool mouseInstalled_ = true;
  int beeps_ = 0;
  int waits_ = 0;
};

// --- Screen reading helpers ---
// The characters of `length` cells from (row, column).
std::string screenText(const TextScreen& screen, int row, int column, int length);
// A whole row, trailing blanks kept.
std::string screenRow(const TextScreen& screen, int row);
uint8_t attributeAt(const TextScreen& screen, int row, int column);
// True when every cell from (row, column) for `length` cells has `attribute`.
bool attributesAre(const TextScreen& screen, int row, int column, int length, uint8_t attribute);

// Bytes from a list of decimal values, for printer expectations.
std::string bytes(std::initializer_list<int> values);

}  // namespace tvx::testing
