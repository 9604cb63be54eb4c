#pragma once

#include <string>

namespace spotcard::platform {

// The file's name in `path`: the part after its last separator ("/" on
// POSIX; "\" and "/" on Windows, and the ":" of "C:take1.wav"), or the whole
// path when it has none.
std::string FileNameOf(const std::string& path);

}  // namespace spotcard::platform
