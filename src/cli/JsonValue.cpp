/*
 * Checks text for valid UTF-8 and builds JSON from stored texts: valid UTF-8 becomes a JSON
 * string, and anything else becomes an object with its bytes in lowercase hex. RecordJson lays out
 * a whole record with the path first and the fields in kCartFields order.
 */
#include "cli/JsonValue.h"

#include <cstdint>
#include <string>

#include "cartinfo/CartFields.h"

namespace spotcard::cli {

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    std::size_t extra;
    std::uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    // The continuation bytes sit at i+1 to i+extra, so a lead byte without enough bytes after it,
    // like a lone trailing C3, fails.
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

nlohmann::json JsonText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    hex += kHex[b >> 4];
    // High nibble first: byte E9 gives "e9".
    hex += kHex[b & 0x0F];
  }
  return nlohmann::json{{"hex", hex}};
}

nlohmann::ordered_json RecordJson(const std::string& path, const cartinfo::CartInfo& info) {
  nlohmann::ordered_json object;
  object["path"] = JsonText(path);
  for (const cartinfo::CartField& field : cartinfo::kCartFields) {
    // Count fields store the number timesPlayed; every other field is read through its member
    // pointer and may come out as a hex object.
    if (field.kind == cartinfo::FieldKind::Count)
      object[std::string(field.name)] = info.timesPlayed;
    else
      object[std::string(field.name)] = JsonText(info.*field.text);
  }
  return object;
}

}  // namespace spotcard::cli
