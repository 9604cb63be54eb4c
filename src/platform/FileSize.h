#pragma once

#include <cstdint>
#include <string>

namespace spotcard::platform {

// Size of the file at `path` in bytes, its low 32 bits as a signed number;
// 0 when the file's status cannot be read.
std::int32_t FileSize32(const std::string& path);

}  // namespace spotcard::platform
