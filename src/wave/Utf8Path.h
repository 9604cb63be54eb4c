#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace spotcard::wave {

// Paths are UTF-8 bytes inside the program. The standard library reads a
// plain string in the system's own narrow encoding, which on Windows is a
// legacy code page that cannot name most files; these two go through
// char8_t, which is UTF-8 everywhere (and bytes unchanged on POSIX).

// The path named by the UTF-8 bytes `utf8`; an empty path (which names no
// file) when they are not UTF-8 on a system that needs them to be.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The UTF-8 bytes of `path`; empty when the system's name cannot be told
// in UTF-8.
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace spotcard::wave
