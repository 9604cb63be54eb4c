// The list-file parser on arbitrary bytes: it never fails, and every name it
// gives fits a line: not empty, at most 77 bytes (79 less the letter and the
// blank), without CR, LF or NUL; there are never more names than lines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialog/ListFile.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto names = spotcard::dialog::ParseListFile(bytes);
  // Each piece of at most 79 bytes is a line of its own.
  const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + size / 79 + 1;
  Check(names.size() <= lines);
  for (const std::string& name : names) {
    Check(!name.empty() && name.size() <= 77);
    Check(name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
  }
  return 0;
}
