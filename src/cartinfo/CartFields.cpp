/*
 * Reads, checks and writes the record's fields through the kCartFields table: text members go
 * through the table's member pointer, and the count, whose pointer is null, is converted from and
 * to decimal. CheckFieldText states the rule a field's text must meet, and SetFieldText expects
 * text that has passed it.
 */
#include "cartinfo/CartFields.h"

#include <charconv>
#include <limits>

#include "cartinfo/CartDate.h"
#include "cartinfo/LoadCartInfo.h"

namespace spotcard::cartinfo {
namespace {

// Exactly an optional sign and decimal digits, within the 32-bit range.
bool IsCount(std::string_view text) {
  // from_chars does not take a leading '+', so one is stripped here and a second one, as in "++5",
  // is rejected.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  std::int64_t value = 0;
  // Read as 64-bit, so "2147483648" parses and then fails the range check.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() &&
         value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

const CartField* FindCartField(std::string_view name) {
  for (const CartField& field : kCartFields)
    if (field.name == name) return &field;
  return nullptr;
}

std::string FieldText(const CartInfo& info, const CartField& field) {
  return field.text != nullptr ? info.*field.text : std::to_string(info.timesPlayed);
}

std::optional<std::string> CheckFieldText(const CartField& field, std::string_view text) {
  switch (field.kind) {
    case FieldKind::Text:
      return std::nullopt;
    case FieldKind::Date:
      if (IsValidDateText(text)) return std::nullopt;
      return "must be a date mm/dd/yyyy naming a real day";
    case FieldKind::Time:
      if (IsValidTimeText(text)) return std::nullopt;
      return "must be a time hh:mm:ss on the 24-hour clock";
    case FieldKind::Count:
      if (IsCount(text)) return std::nullopt;
      return "must be an integer between -2147483648 and 2147483647";
  }
  return std::nullopt;
}

void SetFieldText(CartInfo& info, const CartField& field, std::string_view text) {
  if (field.text != nullptr)
    info.*field.text = std::string(text);
  else
    info.timesPlayed = ParseTimesPlayed(text);
}

}  // namespace spotcard::cartinfo
