#pragma once

namespace spotcard::controls {

// Character classes of the mask engine. Codes are single bytes 0 to 255 (the
// Qt side passes wider code points, which are none of these); only 32 to 126
// are printable, and codes from 127 up are neither printable nor letters.
[[nodiscard]] constexpr bool IsPrintable(unsigned c) noexcept { return c >= 0x20 && c <= 0x7E; }
[[nodiscard]] constexpr bool IsDigit(unsigned c) noexcept { return c >= '0' && c <= '9'; }
[[nodiscard]] constexpr bool IsLetter(unsigned c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace spotcard::controls
