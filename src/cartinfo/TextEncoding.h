#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace spotcard::cartinfo {

// How text steps from one character to the next. Searches and replacements
// move by whole characters so that a match never starts on the trailing byte
// of a double-byte character. `charWidth` is null for encodings in which an
// ASCII byte is always a whole character (single-byte encodings, UTF-8): there
// plain byte matching is exact and fast.
struct TextEncoding {
  // Bytes of the character that starts at `text` (at most `left` bytes, >= 1).
  std::size_t (*charWidth)(const char* text, std::size_t left) = nullptr;
};

// The encoding of the current C locale (LC_CTYPE).
const TextEncoding& LocaleEncoding();

// Plain bytes, for callers that know the text is single-byte or UTF-8.
const TextEncoding& ByteEncoding();

// Position of the first `needle` at or after `from` that starts on a character
// boundary, or npos.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from,
                     const TextEncoding& encoding);

// `text` with every non-overlapping `from` replaced by `to`, scanning left to
// right by characters.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to,
                       const TextEncoding& encoding);

// The character a Windows-1252 byte stands for, as a Unicode code point. The
// five bytes it leaves unassigned stand for the C1 controls of the same
// value, as Windows itself reads them.
char16_t Windows1252Char(unsigned char byte);

// `text` without white space (0x09-0x0D, 0x20) at either end.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace spotcard::cartinfo
