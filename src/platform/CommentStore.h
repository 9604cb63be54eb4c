#pragma once

#include <string>
#include <string_view>

#include "wave/WriteResult.h"

namespace spotcard::platform {

// Opens the wave file at `path` exclusively and stores `block` as its comment
// (see wave::WriteCommentChunk). OpenFailed when the file is missing, held
// by another program or not writable; the file is closed on every path.
wave::WriteResult WriteCommentChunk(const std::string& path, std::string_view block);

}  // namespace spotcard::platform
