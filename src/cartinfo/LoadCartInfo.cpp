#include "cartinfo/LoadCartInfo.h"

#include <limits>

#include "cartinfo/TagBlock.h"
#include "wave/WaveReader.h"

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

struct TextTag {
  std::string_view tag;
  std::string CartInfo::*field;
};

constexpr TextTag kTextTags[] = {
    {"KELODESC", &CartInfo::description}, {"KELOOUTC", &CartInfo::outcue},
    {"KELOLPLD", &CartInfo::lastPlayed},  {"KELOSAVD", &CartInfo::savedBy},
    {"KELOCATG", &CartInfo::category},    {"KELOSTAT", &CartInfo::status},
    {"KELOARST", &CartInfo::artist},      {"KELOINTM", &CartInfo::introTime},
    {"KELOOTTM", &CartInfo::outroTime},   {"KELOINFD", &CartInfo::introFade},
    {"KELOOTFD", &CartInfo::outroFade},   {"KELOCDAT", &CartInfo::createdDate},
    {"KELOMDAT", &CartInfo::modifiedDate}, {"KELOALBM", &CartInfo::album},
    {"KELOYEAR", &CartInfo::year},        {"KELOISRC", &CartInfo::isrc},
    {"KELOISCI", &CartInfo::iscii},       {"KELOTAG1", &CartInfo::tag1},
};

void ApplyPair(const TagPair& pair, CartInfo& info, const Clock& clock) {
  for (const TextTag& text : kTextTags) {
    if (pair.tag == text.tag) {
      info.*text.field = pair.value;
      return;
    }
  }
  if (pair.tag == "KELOTPLD")
    info.timesPlayed = ParseTimesPlayed(pair.value);
  else if (pair.tag == "KELOSTRT")
    ApplyMoment(pair.value, info.startDate, info.startTime, clock);
  else if (pair.tag == "KELOSTOP")
    ApplyMoment(pair.value, info.stopDate, info.stopTime, clock);
}

}  // namespace

std::int32_t ParseTimesPlayed(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > kMax + 1) value = kMax + 1;  // saturate; keeps the sum small
  }
  if (negative) return static_cast<std::int32_t>(-value < kMin ? kMin : -value);
  return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

void ApplyCommentText(std::string_view text, CartInfo& info, const Clock& clock) {
  for (const TagPair& pair : ParseTagBlock(text)) ApplyPair(pair, info, clock);
}

LoadOutcome LoadCartInfo(const std::string& path, CartInfo& info, const Clock& clock) {
  LoadOutcome outcome;
  wave::WaveReader reader;
  outcome.opened = reader.Open(path);
  std::string comment;
  outcome.commentFound = outcome.opened && reader.ReadCommentChunk("ICMT", comment);
  SetDefaults(info, clock);
  if (outcome.commentFound) {
    const std::size_t nul = comment.find('\0');
    ApplyCommentText(std::string_view(comment).substr(0, nul), info, clock);
  }
  reader.Close();
  return outcome;
}

}  // namespace spotcard::cartinfo
