#include "cartinfo/CartDate.h"

#include <cstdio>
#include <ctime>

#include "cartinfo/TextEncoding.h"

namespace spotcard::cartinfo {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads between `minDigits` and `maxDigits` decimal digits from the front of
// `text` into `out`.
bool TakeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits, int& out) {
  std::size_t n = 0;
  int value = 0;
  while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9')
    value = value * 10 + (text[n++] - '0');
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

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  text = TrimWhiteSpace(text);
  DateTime value;
  if (!TakeDate(text, 1, value)) return std::nullopt;
  if (!text.empty()) {
    const std::size_t before = text.size();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() == before) return std::nullopt;  // the time needs a blank in front
    if (!TakeNumber(text, 1, 2, value.hour) || !TakeChar(text, ':') ||
        !TakeNumber(text, 2, 2, value.minute))
      return std::nullopt;
    if (TakeChar(text, ':') && !TakeNumber(text, 2, 2, value.second)) return std::nullopt;
    if (!text.empty()) return std::nullopt;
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
  return text.size() == 10 && TakeDate(text, 2, value) && text.empty() && IsValid(value);
}

bool IsValidTimeText(std::string_view text) {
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
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) return std::nullopt;
    DateTime value{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                   local->tm_hour,        local->tm_min,     local->tm_sec};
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
