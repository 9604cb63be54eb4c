#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spotcard::wave {

using FourCC = std::array<char, 4>;

constexpr FourCC MakeFourCC(std::string_view text) {
  return {text[0], text[1], text[2], text[3]};
}

// Something RIFF bytes are read from: a file or memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Bytes read at `offset` (fewer at the end), or -1 on an error.
  virtual std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const = 0;
};

// One chunk header as found in the file.
struct Chunk {
  std::uint64_t offset = 0;  // of the 8-byte header
  FourCC id{};
  std::uint32_t size = 0;     // as declared
  FourCC listType{};          // for RIFF and LIST chunks
  bool hasListType = false;
  bool padMissing = false;    // odd size and the next header follows without a pad byte

  std::uint64_t dataOffset() const { return offset + 8; }
  std::uint64_t dataEnd() const { return offset + 8 + size; }
  // Where the next chunk starts: behind the pad byte, unless it is missing.
  std::uint64_t next() const { return dataEnd() + ((size & 1u) && !padMissing ? 1 : 0); }
};

// How a walk over sibling chunks ended.
enum class WalkEnd {
  Clean,           // the last chunk ended exactly at the parent's end
  Stopped,         // the caller stopped at a chunk it wanted
  ShortHeader,     // a header was cut short by the end of the file or the parent
  PastFileEnd,     // a chunk reaches past the end of the file
  PastParentEnd,   // a chunk reaches past the end of its parent
  TooMany,         // more chunks than any real file holds
};

// True for four bytes that can be a chunk id: printable ASCII, no leading space.
bool IsChunkId(const FourCC& id);

// Reads the sibling chunks in [begin, end) of `source`. For each chunk
// `visit` is called; returning false stops the walk (WalkEnd::Stopped).
// Sizes are checked against the parent and the file before a chunk is
// reported, except that a chunk reaching past either end is still reported
// once (so callers can name it) before the walk ends. Pad bytes are skipped;
// a missing pad byte is detected when the header behind the pad is not a
// chunk id and the one without it is.
WalkEnd WalkChunks(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                   const std::function<bool(const Chunk&)>& visit);

// The top-level facts of a RIFF file.
struct RiffHeader {
  FourCC id{};
  std::uint32_t size = 0;
  FourCC formType{};
  bool complete = false;  // all 12 bytes could be read

  bool isWave() const {
    return complete && id == MakeFourCC("RIFF") && formType == MakeFourCC("WAVE");
  }
};

std::optional<Chunk> ReadChunkHeader(const ByteSource& source, std::uint64_t offset,
                                     std::uint64_t limit);
RiffHeader ReadRiffHeader(const ByteSource& source);
std::uint32_t ReadLE32(const char* bytes);
std::string LE32(std::uint32_t value);

// Maximum number of sibling chunks a walk visits before giving up.
inline constexpr int kMaxChunks = 1 << 16;

}  // namespace spotcard::wave
