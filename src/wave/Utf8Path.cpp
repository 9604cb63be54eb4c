/*
 * Converts between UTF-8 byte strings and std::filesystem::path through char8_t, and turns any
 * conversion exception into an empty result.
 */
#include "wave/Utf8Path.h"

namespace spotcard::wave {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  try {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
  } catch (const std::exception&) {
    return {};
  }
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  try {
    const std::u8string bytes = path.u8string();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace spotcard::wave
