#pragma once
// A feature's use of the directory reader: the error reporter it sets and
// the listing it reads belong to that visit only, however the visit ends.
#include "kit/files/directory_reader.h"

namespace tvx {

class ReaderVisit {
 public:
  explicit ReaderVisit(DirectoryReader& reader) : reader_(reader) {}
  ~ReaderVisit() {
    reader_.setErrorReporter(nullptr);
    reader_.release();
  }
  ReaderVisit(const ReaderVisit&) = delete;
  ReaderVisit& operator=(const ReaderVisit&) = delete;

 private:
  DirectoryReader& reader_;
};

}  // namespace tvx
