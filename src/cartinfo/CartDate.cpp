/*
 * Parses, checks and formats the record's date and time texts and reads the local clock. The Take
 * helpers consume from the front of a string_view held by reference; TakeMonthFirst and
 * TakeYearFirst work on a copy and commit it only on success, so ParseDateTime can try year-first,
 * then month-first, then a time alone. Every parse ends in IsValid, which holds all values to real
 * days and times. IsValidDateText and IsValidTimeText accept only the fixed-width forms the record
 * stores, and TodayText formats the clock's date the same way.
 */
#include "cartinfo/CartDate.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "cartinfo/TextEncoding.h"

namespace spotcard::cartinfo {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Callers must keep month within 1 to 12; IsValid checks the month before calling this.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads between `minDigits` and `maxDigits` decimal digits from the front of
// `text` into `out`.
bool TakeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits, int& out) {
  std::size_t n = 0;
  int value = 0;
  // At most maxDigits are read, so "12345" with a maximum of four gives 1234 and leaves "5".
  while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9')
    value = value * 10 + (text[n++] - '0');
  // On failure `text` is left as it was.
  if (n < minDigits) return false;
  text.remove_prefix(n);
  out = value;
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

bool IsValid(const DateTime& v) {
  // The range of dates the stored values have always been limited to.
  if (v.year < 100 || v.year > 9999 || v.month < 1 || v.month > 12) return false;
  if (v.day < 1 || v.day > DaysInMonth(v.year, v.month)) return false;
  return v.hour <= 23 && v.minute <= 59 && v.second <= 59;
}

// Parses with fixed or flexible digit counts: "mm/dd/yyyy" or "m/d/yyyy".
bool TakeDate(std::string_view& text, std::size_t minDigits, DateTime& out) {
  return TakeNumber(text, minDigits, 2, out.month) && TakeChar(text, '/') &&
         TakeNumber(text, minDigits, 2, out.day) && TakeChar(text, '/') &&
         TakeNumber(text, 4, 4, out.year);
}

// Two-digit years fall in 1930..2029, as the stations' original platform
// reads them.
int WindowedYear(int twoDigits) { return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits; }

// Month first, "m/d/yyyy" or "m/d/yy".
bool TakeMonthFirst(std::string_view& text, DateTime& out) {
  std::string_view rest = text;
  if (!TakeNumber(rest, 1, 2, out.month) || !TakeChar(rest, '/') ||
      !TakeNumber(rest, 1, 2, out.day) || !TakeChar(rest, '/'))
    return false;
  const std::size_t before = rest.size();
  // Two or four digits only: "1/2/345" fails, "1/2/29" becomes 2029 and "1/2/30" becomes 1930.
  if (!TakeNumber(rest, 2, 4, out.year) || before - rest.size() == 3) return false;
  if (before - rest.size() == 2) out.year = WindowedYear(out.year);
  text = rest;
  return true;
}

// Year first, as ISO 8601 and other playout systems write it: "yyyy-mm-dd"
// (or with "/").
bool TakeYearFirst(std::string_view& text, DateTime& out) {
  std::string_view rest = text;
  // The first separator must recur, so "2024-01/05" fails.
  if (!TakeNumber(rest, 4, 4, out.year) || rest.empty() || (rest[0] != '-' && rest[0] != '/'))
    return false;
  const char separator = rest[0];
  if (!TakeChar(rest, separator) || !TakeNumber(rest, 1, 2, out.month) ||
      !TakeChar(rest, separator) || !TakeNumber(rest, 1, 2, out.day))
    return false;
  text = rest;
  return true;
}

bool TakeWord(std::string_view& text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = text[i];
    // Lower-case ASCII letters are raised, so "am", "Am" and "AM" all match.
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) != word[i]) return false;
  }
  text.remove_prefix(word.size());
  return true;
}

// "h:mm", "h:mm:ss", either followed by AM or PM (blank optional), which
// take hours 1 to 12.
bool TakeTime(std::string_view& text, DateTime& out) {
  if (!TakeNumber(text, 1, 2, out.hour) || !TakeChar(text, ':') ||
      !TakeNumber(text, 2, 2, out.minute))
    return false;
  // Seconds are optional, but a colon after the minutes must be followed by two digits.
  if (TakeChar(text, ':') && !TakeNumber(text, 2, 2, out.second)) return false;
  std::string_view rest = text;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const bool am = TakeWord(rest, "AM");
  const bool pm = !am && TakeWord(rest, "PM");
  if (am || pm) {
    if (out.hour < 1 || out.hour > 12) return false;
    // "12:05 AM" gives hour 0, "12:05 PM" hour 12, "1:00 PM" hour 13; "0:30 AM" is rejected.
    out.hour = out.hour % 12 + (pm ? 12 : 0);
    // Without a suffix the blanks stay in `text`, so "10:00 x" leaves " x" and the caller rejects
    // it.
    text = rest;
  }
  return true;
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  text = TrimWhiteSpace(text);
  DateTime value;
  // A month-first date cannot pass here: a month has at most two digits, and this needs four
  // before the separator.
  const bool yearFirst = TakeYearFirst(text, value);
  if (yearFirst || TakeMonthFirst(text, value)) {
    if (!text.empty()) {
      const std::size_t before = text.size();
      // "2024-01-05T10:00" is accepted; a "T" after a month-first date leaves the size unchanged
      // and is rejected.
      if (yearFirst && text.front() == 'T') {
        text.remove_prefix(1);
      } else {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        if (text.size() == before) return std::nullopt;  // the time needs a blank in front
      }
      if (!TakeTime(text, value) || !text.empty()) return std::nullopt;
    }
  } else {
    // A time alone stands on the day the platform's dates count from.
    value = DateTime{1899, 12, 30};
    if (!TakeTime(text, value) || !text.empty()) return std::nullopt;
  }
  if (!IsValid(value)) return std::nullopt;
  return value;
}

std::string FormatDate(const DateTime& v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", v.month % 100, v.day % 100, v.year % 10000);
  return text;
}

std::string FormatTime(const DateTime& v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", v.hour % 100, v.minute % 100,
                v.second % 100);
  return text;
}

bool IsValidDateText(std::string_view text) {
  DateTime value;
  // The length of ten, with month and day held to two digits, makes "1/5/2024" fail.
  return text.size() == 10 && TakeDate(text, 2, value) && text.empty() && IsValid(value);
}

bool IsValidTimeText(std::string_view text) {
  // The date is a fixed real day so that IsValid judges only the time.
  DateTime value{2000, 1, 1};
  return text.size() == 8 && TakeNumber(text, 2, 2, value.hour) && TakeChar(text, ':') &&
         TakeNumber(text, 2, 2, value.minute) && TakeChar(text, ':') &&
         TakeNumber(text, 2, 2, value.second) && text.empty() && IsValid(value);
}

namespace {

class LocalClock final : public Clock {
 public:
  std::optional<DateTime> LocalNow() const override {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) return std::nullopt;
    // localtime fills one buffer for the whole process.
    static std::mutex buffer;
    const std::lock_guard<std::mutex> lock(buffer);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return std::nullopt;
    DateTime value{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                   local->tm_hour,        local->tm_min,     local->tm_sec};
    // tm_sec may be 60; it is folded to 59 so IsValid accepts the moment.
    if (value.second == 60) value.second = 59;  // a leap second
    if (!IsValid(value)) return std::nullopt;
    return value;
  }
};

}  // namespace

const Clock& SystemClock() {
  static const LocalClock kClock;
  return kClock;
}

std::string TodayText(const Clock& clock) {
  const std::optional<DateTime> now = clock.LocalNow();
  return now ? FormatDate(*now) : std::string("Invalid DateTime");
}

}  // namespace spotcard::cartinfo
