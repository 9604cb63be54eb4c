#pragma once

#include <string>

#include "support/RiffBuilder.h"
#include "support/TempDir.h"

namespace spotcard::testing {

inline constexpr const char* kRecovered =
    "The last save of this recording was interrupted; it was put back as it was before that "
    "save.";

// The journal beside the recording `name` in `dir`.
inline std::string Journal(const TempDir& dir, const std::string& name) {
  return dir.File("." + name + ".spotcard-undo");
}

// A recording with a comment and a chunk behind it, as a save finds one.
inline std::string Recording() {
  return Wave(801, List("INFO", Chunk("ICMT", "KELOBEGN\r\nKELODESC:Old\r\nKELOENDL\r\n")) +
                       Chunk("cue ", std::string(28, 'c')));
}

}  // namespace spotcard::testing
