#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cartinfo/CartDate.h"
#include "cartinfo/CartInfo.h"

namespace spotcard::cartinfo {

// The two doors of the stored format: loading decodes a file's comment into
// a record, the save path encodes a record into the comment it writes.
// Nothing else reads or writes tag blocks.

// The comment to store for `info`: its tag block, NUL bytes included.
std::string EncodeComment(const CartInfo& info);

// Fills `info` from a file's comment (nullopt when the file has none):
// defaults first (start today 00:00:00, stop 12/30/2031 23:59:59, texts
// empty, timesPlayed untouched), then each recognised line of the tag block
// in order. The comment is taken up to its first NUL. Never fails.
void DecodeComment(std::optional<std::string_view> comment, CartInfo& info,
                   const Clock& clock);

}  // namespace spotcard::cartinfo
