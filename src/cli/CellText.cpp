#include "cli/CellText.h"

#include <array>
#include <cstdint>

#include "cli/JsonValue.h"

namespace spotcard::cli {
namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes stand for the C1
// controls of the same value, as Windows itself reads them.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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
    AppendUtf8(text, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
  }
  return text;
}

std::string StoredFromCell(std::string_view cell, std::string_view stored) {
  if (cell == CellText(stored)) return std::string(stored);
  return std::string(cell);
}

}  // namespace spotcard::cli
