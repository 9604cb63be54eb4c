#pragma once

#include <array>
#include <string_view>

namespace spotcard::platform {

// What the checks before a save tell the operator, word for word.
enum class SaveCheck {
  StillRecording,  // the size changed across the wait
  SizesMatch,      // the recording system's call, and the size has not changed since
  FileLocked,      // the file cannot be had exclusively
  NotWritten,      // the write itself failed, after the writer's own message
};

inline constexpr std::array<std::string_view, 4> kSaveMessages{{
    "File is still being recorded",
    "File Sizes match",
    "file locked",
    "Information was not written successfully",
}};

constexpr std::string_view SaveMessage(SaveCheck check) {
  return kSaveMessages[static_cast<std::size_t>(check)];
}

}  // namespace spotcard::platform
