#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spotcard::cartinfo {

// A calendar date and a time of day, local time.
struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

// Reads a stored start or stop value: a date month first ("mm/dd/yyyy",
// month and day of one or two digits, or a two-digit year read as 1930 to
// 2029) or year first ("yyyy-mm-dd" or "yyyy/mm/dd"), optionally followed by
// a blank (or "T" after a year-first date) and a time "h:mm" or "h:mm:ss",
// on the 24-hour clock or with AM or PM; or a time alone, which stands on
// 12/30/1899 as on the stations' original platform. A date alone means
// midnight. Anything else, a date that does not exist or a time out of range
// gives nullopt.
std::optional<DateTime> ParseDateTime(std::string_view text);

std::string FormatDate(const DateTime& value);  // "%m/%d/%Y"
std::string FormatTime(const DateTime& value);  // "%H:%M:%S"

// True when `text` is exactly "mm/dd/yyyy" naming a day that exists.
bool IsValidDateText(std::string_view text);
// True when `text` is exactly "hh:mm:ss" on the 24-hour clock.
bool IsValidTimeText(std::string_view text);

// Source of the local date and time; tests set their own.
class Clock {
 public:
  virtual ~Clock() = default;
  // nullopt when the system time cannot be turned into a local date.
  virtual std::optional<DateTime> LocalNow() const = 0;
};

// The machine's clock in local time.
const Clock& SystemClock();

// Today's date as "%m/%d/%Y", or "Invalid DateTime" when the clock fails.
std::string TodayText(const Clock& clock);

}  // namespace spotcard::cartinfo
