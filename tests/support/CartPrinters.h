#pragma once

#include <ostream>

#include "cartinfo/TagBlock.h"

namespace spotcard::cartinfo {

// Readable failures: GoogleTest finds these through the argument's namespace.
inline void PrintTo(const TagPair& pair, std::ostream* out) {
  *out << "{\"" << pair.tag << "\", \"" << pair.value << "\"}";
}

}  // namespace spotcard::cartinfo
