/*
 * Escapes control bytes for display on a terminal. The whole input is first checked as UTF-8, and
 * that check decides whether C1 controls are looked for as two-byte sequences or as single bytes
 * 0x80 to 0x9F.
 */
#include "cli/VisibleText.h"

#include <cstdio>

#include "cli/JsonValue.h"

namespace spotcard::cli {
namespace {

void AppendEscape(std::string& out, unsigned char byte) {
  char text[5];
  // "\x" plus two hex digits plus the terminating NUL fills the 5 bytes exactly.
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  out += text;
}

}  // namespace

std::string VisibleText(std::string_view bytes) {
  const bool utf8 = IsValidUtf8(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte < 0xA0)) {
      AppendEscape(out, byte);
    } else if (utf8 && byte == 0xC2 && i + 1 < bytes.size() &&
               static_cast<unsigned char>(bytes[i + 1]) < 0xA0) {
      AppendEscape(out, static_cast<unsigned char>(bytes[++i]));  // U+0080..U+009F
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace spotcard::cli
