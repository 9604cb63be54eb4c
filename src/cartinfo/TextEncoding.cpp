/*
 * Provides character-aware searching and replacing for the current C locale. When the locale's
 * multibyte encoding can put ASCII bytes inside a character, LocaleEncoding returns a TextEncoding
 * whose charWidth steps with mbrlen; otherwise it returns plain byte matching. FindText and
 * ReplaceAll both take that encoding, so a caller picks it once and passes it through. The file
 * also trims white space and maps Windows-1252 bytes to code points.
 */
#include "cartinfo/TextEncoding.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cwchar>

namespace spotcard::cartinfo {
namespace {

std::size_t LocaleCharWidth(const char* text, std::size_t left) {
  std::mbstate_t state{};
  // A fresh state for each call means every position is read as the start of a character, with no
  // shift state carried over from earlier bytes.
  const std::size_t width = std::mbrlen(text, left, &state);
  // An invalid or cut sequence, and NUL, advance by one byte.
  if (width == 0 || width == static_cast<std::size_t>(-1) ||
      width == static_cast<std::size_t>(-2))
    return 1;
  return width;
}

bool IsUtf8Locale() {
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  if (name == nullptr) return false;
  std::string lower;
  // Hyphens are dropped and letters lowered so that names such as "en_US.UTF-8" and "C.utf8" both
  // contain "utf8".
  for (const char* p = name; *p != '\0'; ++p)
    if (*p != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return lower.find("utf8") != std::string::npos;
}

std::size_t Step(const TextEncoding& encoding, std::string_view text, std::size_t at) {
  if (encoding.charWidth == nullptr) return 1;
  const std::size_t width = encoding.charWidth(text.data() + at, text.size() - at);
  // Turns a width of 0 into 1, so a charWidth that returns 0 cannot stall the scan.
  return width == 0 ? 1 : width;
}

}  // namespace

const TextEncoding& LocaleEncoding() {
  static const TextEncoding kStepping{&LocaleCharWidth};
  // In single-byte encodings and UTF-8 no ASCII byte is ever part of another
  // character, so byte matching is exact.
  if (MB_CUR_MAX == 1 || IsUtf8Locale()) return ByteEncoding();
  return kStepping;
}

const TextEncoding& ByteEncoding() {
  static const TextEncoding kBytes{};
  return kBytes;
}

std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from,
                     const TextEncoding& encoding) {
  if (encoding.charWidth == nullptr) return text.find(needle, from);
  // Stops once fewer bytes than the needle remain; an empty needle matches at `from` when `from`
  // lies within the text.
  for (std::size_t at = from; at + needle.size() <= text.size(); at += Step(encoding, text, at))
    if (text.compare(at, needle.size(), needle) == 0) return at;
  return std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to,
                       const TextEncoding& encoding) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  std::size_t at = FindText(text, from, 0, encoding);
  while (at != std::string_view::npos) {
    out.append(text.substr(copied, at - copied));
    out.append(to);
    // Searching resumes after the replaced match, so matches never overlap: replacing "aa" in
    // "aaa" changes only the first two bytes.
    copied = at + from.size();
    at = FindText(text, from, copied, encoding);
  }
  out.append(text.substr(copied));
  return out;
}

std::string_view TrimWhiteSpace(std::string_view text) {
  auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
  return text;
}

char16_t Windows1252Char(unsigned char byte) {
  // 0x80..0x9F; everything else is the code point of the same value.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
  };
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t{byte};
}

}  // namespace spotcard::cartinfo
