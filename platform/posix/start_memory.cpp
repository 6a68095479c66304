// The memory the program needs at start, made sure of before anything needs
// it: with less, even a failure could not be reported (an exception takes
// memory too), and the terminal library would blame the terminal type.
#include <cstdlib>

#include "platform/posix/posix_services.h"

namespace tvx {
namespace {

// Several times what the program holds at its main menu beyond its code.
constexpr size_t kStartMemory = 1024 * 1024;

}  // namespace

bool enoughMemoryToStart() {
  void* room = std::malloc(kStartMemory);
  std::free(room);
  return room != nullptr;
}

}  // namespace tvx
