#include "cartinfo/TagBlock.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "cartinfo/CartFields.h"

namespace spotcard::cartinfo {
namespace {

// The value of field line `line` (1-based, in written order): a field's
// text, the count in decimal, or a date and its time joined by one space.
std::string LineValue(const CartInfo& info, int line, std::string& tag) {
  std::string value;
  bool first = true;
  for (const CartField& field : kCartFields) {
    if (field.line != line) continue;
    if (!first) value += ' ';
    value += FieldText(info, field);
    tag = field.tag;
    first = false;
  }
  return value;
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
  for (int line = 1; line <= kTagLineCount; ++line) {
    std::string tag;
    std::string value = LineValue(info, line, tag);
    AppendTagLine(block, tag + ":", std::move(value), encoding);
  }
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
