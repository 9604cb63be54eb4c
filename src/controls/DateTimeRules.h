#pragma once

#include <cstddef>
#include <string_view>

namespace spotcard::controls {

// Digit-by-digit rules of the date field (mm/dd/yyyy) and the time field
// (hh:mm:ss, 24-hour clock). `p` is the field position the digit goes to and
// `shadow` what has been typed into the field so far (CMaskEdit's shadow). A
// rule looks only at the digit and, for a units digit, at the tens digit in
// the shadow; it never looks at the month when checking the day, nor at the
// year. Positions without a rule accept every digit. A shadow position that
// does not exist reads as no digit.
[[nodiscard]] bool DateDigitAllowed(std::size_t p, char digit, std::string_view shadow) noexcept;
[[nodiscard]] bool TimeDigitAllowed(std::size_t p, char digit, std::string_view shadow) noexcept;

// True when a "2" typed as the tens digit of the hour must first turn the
// units digit in the shadow into "3", so that no hour from 24 to 29 is left.
[[nodiscard]] bool NeedsHourCorrection(std::size_t p, char digit, std::string_view shadow) noexcept;

}  // namespace spotcard::controls
