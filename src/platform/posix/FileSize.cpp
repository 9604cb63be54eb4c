/*
 * Gives a regular file's size cut to its low 32 bits, or 0 otherwise: 0x100000010 bytes gives 16.
 */
#include "platform/FileSize.h"

#include <sys/stat.h>

namespace spotcard::platform {

std::int32_t FileSize32(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(st.st_size & 0xFFFFFFFF));
}

}  // namespace spotcard::platform
