#include "dialog/ListFile.h"

#include <cstddef>

namespace spotcard::dialog {
namespace {

// The list files were written for a line buffer of 80 bytes: a longer line
// is read as several lines of at most 79 bytes each.
constexpr std::size_t kMaxLineBytes = 79;
constexpr int kPositions = 25;  // A..Y

// Text-mode reading turns CR LF into LF; a lone CR stays.
std::string TextModeBytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

struct Entry {
  int position = -1;
  std::string_view name;
};

// One line as the line reader hands it over, read as a C string: the first
// field ends at the first blank, the name runs from behind that blank
// (line-end bytes in front of it skipped) to the next CR or LF.
bool ParseLine(std::string_view line, Entry& entry) {
  const std::size_t nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);

  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;  // no first field
  const std::size_t blank = line.find(' ', start);
  if (blank == std::string_view::npos) return false;  // nothing behind it

  const unsigned char first = static_cast<unsigned char>(line[start]);
  const int letter = (first >= 'a' && first <= 'z') ? first - 'a' + 'A' : first;

  std::size_t nameStart = blank + 1;
  while (nameStart < line.size() && IsLineEnd(line[nameStart])) ++nameStart;
  if (nameStart >= line.size()) return false;  // no name
  std::size_t nameEnd = nameStart;
  while (nameEnd < line.size() && !IsLineEnd(line[nameEnd])) ++nameEnd;

  entry.position = letter - 'A';
  entry.name = line.substr(nameStart, nameEnd - nameStart);
  return true;
}

}  // namespace

std::vector<std::string> ParseListFile(std::string_view bytes) {
  const std::string text = TextModeBytes(bytes);
  const std::string_view all(text);
  std::vector<std::string> names;

  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = pos;
    while (end < all.size() && end - pos < kMaxLineBytes) {
      if (all[end++] == '\n') break;
    }
    Entry entry;
    if (ParseLine(all.substr(pos, end - pos), entry) && entry.position >= 0 &&
        entry.position < kPositions &&
        static_cast<std::size_t>(entry.position) <= names.size()) {
      names.insert(names.begin() + entry.position, std::string(entry.name));
    }
    pos = end;
  }
  return names;
}

}  // namespace spotcard::dialog
