#include "controls/DateTimeRules.h"

namespace spotcard::controls {
namespace {

[[nodiscard]] char ShadowAt(std::string_view shadow, std::size_t i) noexcept {
  return i < shadow.size() ? shadow[i] : '\0';
}

}  // namespace

bool DateDigitAllowed(std::size_t p, char digit, std::string_view shadow) noexcept {
  switch (p) {
    case 0:  // month, tens
      return digit <= '1';
    case 1:  // month, units: at most 12 when the tens digit is 1
      return ShadowAt(shadow, 0) != '1' || digit <= '2';
    case 3:  // day, tens
      return digit <= '3';
    case 4:  // day, units: at most 31 when the tens digit is 3
      return ShadowAt(shadow, 3) != '3' || digit <= '1';
    default:  // the year
      return true;
  }
}

bool TimeDigitAllowed(std::size_t p, char digit, std::string_view shadow) noexcept {
  switch (p) {
    case 0:  // hours, tens
      return digit <= '2';
    case 1:  // hours, units: at most 23 when the tens digit is 2
      return ShadowAt(shadow, 0) != '2' || digit <= '3';
    case 3:  // minutes, tens
    case 6:  // seconds, tens
      return digit <= '5';
    default:
      return true;
  }
}

bool NeedsHourCorrection(std::size_t p, char digit, std::string_view shadow) noexcept {
  const char units = ShadowAt(shadow, 1);
  return p == 0 && digit == '2' && units >= '4' && units <= '9';
}

}  // namespace spotcard::controls
