#pragma once
// The machine of `torvenix print`: the printer port and the DOS services,
// with no terminal behind the screen and no one at the keyboard. The jobs
// it runs never ask anything; should one wait for a key, it fails with
// NoOneToAsk instead of waiting for ever.
#include <memory>
#include <stdexcept>

#include "platform/machine.h"

namespace tvx {

struct NoOneToAsk : std::logic_error {
  NoOneToAsk() : std::logic_error("a print job waited for a key") {}
};

class HeadlessMachine : public Machine {
 public:
  HeadlessMachine(std::unique_ptr<PrinterPort> port, std::unique_ptr<Dos> dos)
      : port_(std::move(port)), dos_(std::move(dos)) {}

  bool keyWaiting() override { return false; }
  int readKey() override { throw NoOneToAsk(); }
  void flushKeyboard() override {}
  void waitForInput() override { throw NoOneToAsk(); }
  bool resetMouse() override { return false; }
  MouseButtons mouseButtons() override { return {}; }
  void readMouseMotion(int& horizontalMickeys, int& verticalMickeys) override {
    horizontalMickeys = 0;
    verticalMickeys = 0;
  }
  void beep() override {}
  DosDate today() override { return {}; }
  PrinterPort& printerPort() override { return *port_; }
  Dos& dos() override { return *dos_; }

 private:
  std::unique_ptr<PrinterPort> port_;
  std::unique_ptr<Dos> dos_;
};

}  // namespace tvx
