#include "labels/label_texts.h"

namespace tvx {

// Text fields of any case, 30 wide, at column 44, black on light grey, with
// no restriction on the characters typed.
const std::vector<std::string>& oneInchFieldRows() {
  static const std::vector<std::string> rows = {
      " 7, 6, 44, 30, 112, 99, \"\"", " 7, 7, 44, 30, 112, 99, \"\"",  " 7, 8, 44, 30, 112, 99, \"\"",
      " 7, 9, 44, 30, 112, 99, \"\"", " 7, 10, 44, 30, 112, 99, \"\"", " 9999",
  };
  return rows;
}

const std::vector<std::string>& halfInchFieldRows() {
  static const std::vector<std::string> rows = {
      " 7, 6, 44, 30, 112, 99, \"\"",  " 7, 7, 44, 30, 112, 99, \"\"",  " 7, 8, 44, 30, 112, 99, \"\"",
      " 7, 9, 44, 30, 112, 99, \"\"",  " 7, 10, 44, 30, 112, 99, \"\"", " 7, 11, 44, 30, 112, 99, \"\"",
      " 7, 12, 44, 30, 112, 99, \"\"", " 7, 13, 44, 30, 112, 99, \"\"", " 9999",
  };
  return rows;
}

}  // namespace tvx
