#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cartinfo/CartDate.h"
#include "cartinfo/CartInfo.h"

namespace spotcard::cartinfo {

struct LoadOutcome {
  bool opened = false;        // the file could be opened for reading
  bool commentFound = false;  // an ICMT comment was read
  std::optional<std::string> comment;  // its bytes, as stored
};

// Fills `info` from the wave file at `path`: defaults first (start today
// 00:00:00, stop 12/30/2031 23:59:59, texts empty, timesPlayed untouched), then
// each recognised line of the stored tag block in order. Reports nothing to
// the operator; the outcome only tells what was found.
LoadOutcome LoadCartInfo(const std::string& path, CartInfo& info,
                         const Clock& clock = SystemClock());

// Reads a number as atoi does (leading white space, one sign, digits up to the
// first other byte, none gives 0), saturating at the 32-bit limits.
std::int32_t ParseTimesPlayed(std::string_view text);

}  // namespace spotcard::cartinfo
