#include "cartinfo/TagBlock.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace spotcard::cartinfo {
namespace {

// The field lines, in the order they are written. `text` is null for the
// three values that are not a single text field.
struct TagRow {
  std::string_view tag;
  std::string CartInfo::*text;
};

constexpr std::array<TagRow, 21> kTagRows{{
    {"KELODESC:", &CartInfo::description},
    {"KELOOUTC:", &CartInfo::outcue},
    {"KELOLPLD:", &CartInfo::lastPlayed},
    {"KELOTPLD:", nullptr},
    {"KELOSAVD:", &CartInfo::savedBy},
    {"KELOCATG:", &CartInfo::category},
    {"KELOSTAT:", &CartInfo::status},
    {"KELOARST:", &CartInfo::artist},
    {"KELOSTRT:", nullptr},
    {"KELOSTOP:", nullptr},
    {"KELOINTM:", &CartInfo::introTime},
    {"KELOOTTM:", &CartInfo::outroTime},
    {"KELOINFD:", &CartInfo::introFade},
    {"KELOOTFD:", &CartInfo::outroFade},
    {"KELOCDAT:", &CartInfo::createdDate},
    {"KELOMDAT:", &CartInfo::modifiedDate},
    {"KELOISCI:", &CartInfo::iscii},
    {"KELOTAG1:", &CartInfo::tag1},
    {"KELOALBM:", &CartInfo::album},
    {"KELOYEAR:", &CartInfo::year},
    {"KELOISRC:", &CartInfo::isrc},
}};

std::string RowValue(const CartInfo& info, const TagRow& row) {
  if (row.text != nullptr) return info.*row.text;
  if (row.tag == "KELOTPLD:") return std::to_string(info.timesPlayed);
  if (row.tag == "KELOSTRT:") return info.startDate + " " + info.startTime;
  return info.stopDate + " " + info.stopTime;
}

// A clamped substring: negative starts and counts count as 0, a count past
// the end is cut, a start past the end gives nothing.
std::string_view Slice(std::string_view text, std::int64_t start, std::int64_t count) {
  start = std::max<std::int64_t>(start, 0);
  count = std::max<std::int64_t>(count, 0);
  const auto size = static_cast<std::int64_t>(text.size());
  if (start >= size) return {};
  return text.substr(static_cast<std::size_t>(start),
                     static_cast<std::size_t>(std::min(count, size - start)));
}

std::int64_t Position(std::size_t found) {
  return found == std::string_view::npos ? -1 : static_cast<std::int64_t>(found);
}

}  // namespace

void AppendTagLine(std::string& block, std::string_view tag, std::string value,
                   const TextEncoding& encoding) {
  value = ReplaceAll(value, "\r\n", "<BR>", encoding);
  value = ReplaceAll(value, "\r", "<BR>", encoding);
  value = ReplaceAll(value, "\n", "<BR>", encoding);
  value = ReplaceAll(value, ",", "-", encoding);
  block.append(tag);
  block.append(value);
  block.append("\r\n");
}

std::string BuildTagBlock(const CartInfo& info, const TextEncoding& encoding) {
  std::string block = "KELOBEGN\r\n";
  for (const TagRow& row : kTagRows) AppendTagLine(block, row.tag, RowValue(info, row), encoding);
  AppendTagLine(block, "KELOENDL", {}, encoding);
  block.append(block.size() % 2 == 0 ? 2 : 1, '\0');
  return block;
}

std::vector<TagPair> ParseTagBlock(std::string_view text, const TextEncoding& encoding) {
  const std::int64_t begin = Position(FindText(text, "KELOBEGN", 0, encoding));
  const std::int64_t end = Position(FindText(text, "KELOENDL", 0, encoding));
  std::string_view body = Slice(text, begin + 10, end - begin - 11);

  std::vector<TagPair> pairs;
  bool crLeft = true;  // the body only loses bytes at its front: once no CR, never again
  while (!body.empty()) {
    const std::int64_t cr = crLeft ? Position(FindText(body, "\r", 0, encoding)) : -1;
    crLeft = cr >= 0;
    TagPair pair;
    pair.tag = std::string(body.substr(0, 8));
    if (cr > 9) pair.value = std::string(Slice(body, 9, cr - 9));
    if (cr < 0)
      body.remove_prefix(1);
    else
      body = Slice(body, cr + 2, static_cast<std::int64_t>(body.size()));
    // CR and LF never occur inside another character, so bytes suffice here.
    std::replace(pair.value.begin(), pair.value.end(), '\r', ' ');
    std::replace(pair.value.begin(), pair.value.end(), '\n', ' ');
    pair.value = std::string(TrimWhiteSpace(pair.value));
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

}  // namespace spotcard::cartinfo
