#pragma once

namespace spotcard::controls {

// What a mask character says about a typed printable character.
enum class MaskVerdict {
  Accept,          // the character may be typed here
  CheckRule,       // a digit at a "0" position: the date or time rule decides
  RefuseSilently,  // dropped without a beep
  RefuseWithBeep,  // dropped with a beep
};

// The mask alphabet: "0" digit under a date or time rule, "9" digit, "#" digit
// or space, "L" letter, "?" letter or space, "A" letter or digit, "a" letter,
// digit or space, "&" any printable character. Any other mask character admits
// nothing. Refusals beep, except a non-digit at a "9" position.
[[nodiscard]] MaskVerdict MaskAdmits(char maskChar, unsigned nChar) noexcept;

}  // namespace spotcard::controls
