#pragma once

namespace spotcard::controls {

// Key codes that reach CMaskEdit::OnKeyDown. The values are the Windows
// virtual-key codes, so that key handling reads the same on every platform.
enum class VirtualKey : unsigned {
  Other = 0x00,  // any key the engine passes on without looking at it
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  Insert = 0x2D,
  Delete = 0x2E,
};

[[nodiscard]] constexpr unsigned KeyCode(VirtualKey key) noexcept {
  return static_cast<unsigned>(key);
}

}  // namespace spotcard::controls
