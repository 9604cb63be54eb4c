#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace spotcard::controls::fuzz {

// What one run of key bytes did, summed over the date and the time field.
struct PlayResult {
  std::string violation;  // the first broken invariant; empty when none broke
  int acceptedDigits = 0;
  int refusedDigits = 0;  // refused silently by a date or time rule
  int hourCorrections = 0;
};

// Plays `bytes` as keystrokes, mouse selections and texts set from outside,
// once against a date field and once against a time field on the model edit
// box, and checks after every step that:
//  - the text never shortens, and never grows beyond the longer of the mask
//    and the last text set from outside, while only printable ASCII, Backspace
//    and the editing keys have been typed;
//  - the shadow is empty or ten characters long, the caret within the text;
//  - a digit typed at a digit position is accepted exactly when its date or
//    time rule allows it given the shadow (after the caret stepped over a
//    separator), never beeps there, and lands in the text and the shadow;
//    a "2" over the hour's tens digit leaves no units digit above 3;
//  - typing past the end of the field beeps once and changes nothing.
// The first byte picks the starting text and caret; each further byte is one
// step, some taking the next byte as their argument.
[[nodiscard]] PlayResult PlayKeys(std::span<const std::uint8_t> bytes);

}  // namespace spotcard::controls::fuzz
