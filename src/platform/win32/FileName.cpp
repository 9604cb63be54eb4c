/*
 * Cuts after the last "\", "/" or ":": "C:take.wav" and "D:\spots\take.wav" both give "take.wav".
 */
#include "platform/FileName.h"

namespace spotcard::platform {

std::string FileNameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace spotcard::platform
