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

// The 32-bit size by which an RF64 file says "the size is in ds64".
inline constexpr std::uint32_t kSizeInDs64 = 0xFFFFFFFF;

// One chunk header as found in the file.
struct Chunk {
  std::uint64_t offset = 0;  // of the 8-byte header
  FourCC id{};
  std::uint32_t size = 0;     // as declared in the header
  std::uint64_t length = 0;   // of the data: `size`, or the ds64's size for it in RF64
  FourCC listType{};          // for RIFF and LIST chunks
  bool hasListType = false;
  bool padMissing = false;    // odd size and the next header follows without a pad byte

  std::uint64_t dataOffset() const { return offset + 8; }
  std::uint64_t dataEnd() const { return offset + 8 + length; }
  bool odd() const { return (length & 1u) != 0; }
  // Where the next chunk starts: behind the pad byte, unless it is missing.
  std::uint64_t next() const { return dataEnd() + (odd() && !padMissing ? 1 : 0); }
};

// True for a LIST chunk of list type INFO, where comments live.
inline bool IsInfoList(const Chunk& chunk) {
  return chunk.id == MakeFourCC("LIST") && chunk.hasListType &&
         chunk.listType == MakeFourCC("INFO");
}

// The ds64 chunk of an RF64 file (EBU Tech 3306), right behind the header:
// the 64-bit sizes of the RIFF, of the data chunk and of any other chunk
// whose header declares kSizeInDs64.
struct Ds64 {
  struct Entry {
    FourCC id{};
    std::uint64_t size = 0;
  };
  std::uint32_t chunkSize = 0;  // of the ds64 chunk itself
  std::uint64_t riffSize = 0;
  std::uint64_t dataSize = 0;
  std::uint64_t sampleCount = 0;
  std::vector<Entry> table;

  // The size of a chunk `id` that declares kSizeInDs64: the data size for
  // "data", else the first table entry with that id.
  std::optional<std::uint64_t> SizeOf(const FourCC& id) const;
};

// Where the ds64's RIFF size stands in the file.
inline constexpr std::uint64_t kDs64RiffSizeOffset = 20;
// A ds64 chunk holds at least the three sizes and the table's length.
inline constexpr std::uint32_t kDs64MinSize = 28;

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
// `sizes` is the ds64 of an RF64 file for a walk over its top level: a chunk
// declaring kSizeInDs64 then takes its length from there.
WalkEnd WalkChunks(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                   const std::function<bool(const Chunk&)>& visit,
                   const Ds64* sizes = nullptr);

// The top-level facts of a RIFF file.
struct RiffHeader {
  FourCC id{};
  std::uint32_t size = 0;
  FourCC formType{};
  bool complete = false;  // all 12 bytes could be read

  bool isWave() const {
    return complete && id == MakeFourCC("RIFF") && formType == MakeFourCC("WAVE");
  }
  bool isRf64() const {
    return complete && id == MakeFourCC("RF64") && formType == MakeFourCC("WAVE");
  }
};

// How the ds64 chunk of an RF64 file reads.
enum class Ds64Status {
  Valid,
  Missing,       // the first chunk is not ds64
  TooShort,      // smaller than its fields and table, or cut short by the end of the file
  Unfinished,    // a RIFF size of 0: the writer has not filled it in yet
  Inconsistent,  // a RIFF size that ends inside the ds64 chunk
};

// The top level of a RIFF WAVE or RF64 WAVE file: what a walk over its
// chunks needs.
struct WaveForm {
  RiffHeader header;
  Ds64Status ds64Status = Ds64Status::Missing;  // RF64 only
  std::optional<Ds64> ds64;                     // RF64 with a valid ds64 only

  bool isRf64() const { return header.isRf64(); }
  // Whether the chunks can be walked: a WAVE, or an RF64 with a valid ds64.
  bool readable() const { return header.isWave() || (isRf64() && ds64); }
  // 8 + the RIFF size: the header's, or for RF64 the ds64's.
  std::uint64_t riffEnd() const {
    return 8 + (ds64 ? ds64->riffSize : static_cast<std::uint64_t>(header.size));
  }
  // Walks the top-level chunks, their sizes resolved through ds64.
  WalkEnd Walk(const ByteSource& source, const std::function<bool(const Chunk&)>& visit) const {
    return WalkChunks(source, 12, riffEnd(), visit, ds64 ? &*ds64 : nullptr);
  }
};

std::optional<Chunk> ReadChunkHeader(const ByteSource& source, std::uint64_t offset,
                                     std::uint64_t limit, const Ds64* sizes = nullptr);
RiffHeader ReadRiffHeader(const ByteSource& source);
// The header and, for RF64, its ds64 chunk. Reads only the first chunk.
WaveForm ReadWaveForm(const ByteSource& source);
std::uint32_t ReadLE32(const char* bytes);
std::uint64_t ReadLE64(const char* bytes);
std::string LE32(std::uint32_t value);
std::string LE64(std::uint64_t value);

// Maximum number of sibling chunks a walk visits before giving up.
inline constexpr int kMaxChunks = 1 << 16;
// Maximum number of entries read from a ds64 table.
inline constexpr std::uint32_t kMaxDs64Entries = 1 << 12;

}  // namespace spotcard::wave
