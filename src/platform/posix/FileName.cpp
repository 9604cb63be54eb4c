/*
 * Returns the part after the last "/", or the whole path if there is none: "/a/b.wav" gives
 * "b.wav".
 */
#include "platform/FileName.h"

namespace spotcard::platform {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace spotcard::platform
