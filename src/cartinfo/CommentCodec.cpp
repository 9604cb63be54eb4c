#include "cartinfo/CommentCodec.h"

#include "cartinfo/CartFields.h"
#include "cartinfo/LoadCartInfo.h"
#include "cartinfo/TagBlock.h"

namespace spotcard::cartinfo {
namespace {

void SetDefaults(CartInfo& info, const Clock& clock) {
  const std::int32_t timesPlayed = info.timesPlayed;  // loading keeps it unless a line sets it
  info = CartInfo{};
  info.timesPlayed = timesPlayed;
  info.startDate = TodayText(clock);
  info.startTime = "00:00:00";
  info.stopDate = "12/30/2031";
  info.stopTime = "23:59:59";
}

// A stored start or stop value; one that does not parse means today at midnight.
void ApplyMoment(std::string_view value, std::string& date, std::string& time,
                 const Clock& clock) {
  if (const std::optional<DateTime> moment = ParseDateTime(value)) {
    date = FormatDate(*moment);
    time = FormatTime(*moment);
  } else {
    date = TodayText(clock);
    time = "00:00:00";
  }
}

void ApplyPair(const TagPair& pair, CartInfo& info, const Clock& clock) {
  for (const CartField& field : kCartFields) {
    if (pair.tag != field.tag) continue;
    switch (field.kind) {
      case FieldKind::Text:
        info.*field.text = pair.value;
        return;
      case FieldKind::Count:
        info.timesPlayed = ParseTimesPlayed(pair.value);
        return;
      case FieldKind::Date:
        // The time field shares this line and follows its date in the table.
        for (const CartField& time : kCartFields)
          if (time.kind == FieldKind::Time && time.line == field.line)
            ApplyMoment(pair.value, info.*field.text, info.*time.text, clock);
        return;
      case FieldKind::Time:
        return;  // set with its date
    }
  }
}

}  // namespace

std::string EncodeComment(const CartInfo& info) { return BuildTagBlock(info); }

void DecodeComment(std::optional<std::string_view> comment, CartInfo& info,
                   const Clock& clock) {
  SetDefaults(info, clock);
  if (!comment) return;
  const std::string_view text = comment->substr(0, comment->find('\0'));
  for (const TagPair& pair : ParseTagBlock(text)) ApplyPair(pair, info, clock);
}

}  // namespace spotcard::cartinfo
