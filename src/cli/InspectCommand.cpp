#include "cli/Commands.h"

namespace spotcard::cli {

int RunInspect(const Args&) {
  PrintError("inspect: not available yet");
  return 1;
}

}  // namespace spotcard::cli
