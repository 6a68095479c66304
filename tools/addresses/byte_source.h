#pragma once
// The bytes of an import's input, read a block at a time and as often as the
// readers need from the start: nothing ever holds the whole input. A file is
// read again where it lies; standard input, a pipe or a device is first kept
// in a nameless temporary file, so that it too can be read more than once.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/posix/dos_posix.h"

namespace tvx::addresses {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next block, empty at the end. False when the reading fails.
  virtual bool next(std::string_view& block) = 0;
  // Reads again from the first byte.
  virtual void rewind() = 0;
  // Why the last reading failed.
  virtual std::string error() const { return ""; }
};

// Bytes held in memory, handed out in blocks of `blockSize` (tests give
// small ones, to try every boundary).
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text, size_t blockSize = size_t{1} << 16)
      : text_(text), blockSize_(blockSize == 0 ? 1 : blockSize) {}
  bool next(std::string_view& block) override;
  void rewind() override { at_ = 0; }

 private:
  std::string_view text_;
  size_t blockSize_;
  size_t at_ = 0;
};

// An address book larger than this is no address book.
inline constexpr uint64_t kInputLimit = uint64_t{512} << 20;

class InputSource : public ByteSource {
 public:
  // `name` is a file, or "-" for standard input. False with `error` set
  // (without the name) when it cannot be read or is larger than kInputLimit.
  bool open(const std::string& name, std::string& error);
  uint64_t size() const { return size_; }

  bool next(std::string_view& block) override;
  void rewind() override { offset_ = 0; }
  std::string error() const override { return error_; }

 private:
  bool keepCopy(int from, std::string& error);

  dos_posix::UniqueFd file_;
  uint64_t size_ = 0;
  uint64_t offset_ = 0;
  std::string buffer_;
  std::string error_;
};

}  // namespace tvx::addresses
