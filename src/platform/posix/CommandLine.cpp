#include "platform/CommandLine.h"

namespace spotcard::platform {

// The kernel hands over the bytes the caller gave: names are bytes here.
std::vector<std::string> Utf8CommandLine(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

// Streams are bytes here already.
void UseBinaryStandardStreams() {}

}  // namespace spotcard::platform
