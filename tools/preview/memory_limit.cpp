#include "tools/preview/memory_limit.h"

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

#include <cstdlib>

#include "tools/preview/text_painter.h"

namespace tvx::preview {
namespace {

// More than fontconfig takes to read this machine's configuration and list.
constexpr size_t kFontRoom = size_t{48} << 20;

}  // namespace

std::string outOfMemoryText() {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    return "out of memory: the address-space limit (ulimit -v " + std::to_string(limit.rlim_cur / 1024) +
           " KB) is reached";
  }
  return "out of memory";
}

bool prepareFonts() {
  void* room = std::malloc(kFontRoom);
  if (!room) return false;
  std::free(room);
  if (!FcInit()) return false;
  letterQualityRomanFamily();  // the one lookup every renderer makes
  return true;
}

}  // namespace tvx::preview
