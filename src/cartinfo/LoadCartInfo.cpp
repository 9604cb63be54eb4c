/*
 * Reads the ICMT comment of a wave file and decodes it into a record, reporting whether the file
 * opened and whether a comment was found. It also parses the play count text the way atoi does,
 * but saturating instead of overflowing.
 */
#include "cartinfo/LoadCartInfo.h"

#include <limits>

#include "cartinfo/CommentCodec.h"
#include "wave/WaveReader.h"

namespace spotcard::cartinfo {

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
    // Capping at kMax + 1 lets a negative number reach kMin exactly: "-2147483648" gives
    // 2147483648, which negates to kMin, while "2147483648" clamps to kMax.
    if (value > kMax + 1) value = kMax + 1;  // saturate; keeps the sum small
  }
  if (negative) return static_cast<std::int32_t>(-value < kMin ? kMin : -value);
  return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

LoadOutcome LoadCartInfo(const std::string& path, CartInfo& info, const Clock& clock) {
  LoadOutcome outcome;
  wave::WaveReader reader;
  outcome.opened = reader.Open(path);
  std::string comment;
  outcome.commentFound = outcome.opened && reader.ReadCommentChunk("ICMT", comment);
  if (outcome.commentFound) outcome.comment = std::move(comment);
  // Runs even when the file could not be opened or has no comment, so the record still gets its
  // defaults.
  DecodeComment(outcome.comment, info, clock);
  reader.Close();
  return outcome;
}

}  // namespace spotcard::cartinfo
