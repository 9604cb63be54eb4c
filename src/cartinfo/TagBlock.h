#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cartinfo/CartInfo.h"
#include "cartinfo/TextEncoding.h"

namespace spotcard::cartinfo {

struct TagPair {
  std::string tag;    // the line's first 8 bytes
  std::string value;  // trimmed, CR and LF turned into spaces
  bool operator==(const TagPair&) const = default;
};

// The stored text of `info`: the begin line, the 21 field lines, the end
// line, each ending in CR LF, then one or two NUL bytes so the length is even.
std::string BuildTagBlock(const CartInfo& info,
                          const TextEncoding& encoding = LocaleEncoding());

// Appends `tag`, `value` with line breaks written as "<BR>" and commas as "-",
// and CR LF to `block`.
void AppendTagLine(std::string& block, std::string_view tag, std::string value,
                   const TextEncoding& encoding = LocaleEncoding());

// Cuts a comment text (up to its first NUL) into (tag, value) pairs in line
// order. Never fails: text without a usable block gives no pairs.
std::vector<TagPair> ParseTagBlock(std::string_view text,
                                   const TextEncoding& encoding = LocaleEncoding());

}  // namespace spotcard::cartinfo
