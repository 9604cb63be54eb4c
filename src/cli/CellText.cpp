/*
 * Gives the text a table cell shows for stored bytes, and maps an edited cell back to bytes.
 * Invalid UTF-8 is read one byte per character through Windows1252Char and re-encoded as UTF-8.
 * StoredFromCell compares against that same conversion, so an unedited cell keeps its original
 * bytes.
 */
#include "cli/CellText.h"

#include <cstdint>

#include "cartinfo/TextEncoding.h"
#include "cli/JsonValue.h"

namespace spotcard::cli {
namespace {

// Writes one code point of up to U+FFFF as one, two or three bytes, e.g. U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string CellText(std::string_view stored) {
  if (IsValidUtf8(stored)) return std::string(stored);
  std::string text;
  text.reserve(stored.size() * 2);
  for (const char c : stored) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(text, cartinfo::Windows1252Char(b));
  }
  return text;
}

std::string StoredFromCell(std::string_view cell, std::string_view stored) {
  // An edited cell is stored as its UTF-8 text, even when the old value was in another encoding.
  if (cell == CellText(stored)) return std::string(stored);
  return std::string(cell);
}

}  // namespace spotcard::cli
