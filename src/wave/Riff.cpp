#include "wave/Riff.h"

#include <algorithm>

namespace spotcard::wave {
namespace {

bool ReadFourCC(const ByteSource& source, std::uint64_t offset, FourCC& out) {
  return source.ReadAt(offset, out.data(), 4) == 4;
}

// A header that could start the next chunk: a chunk id whose declared data
// stays inside the parent.
bool IsPlausibleHeader(const ByteSource& source, std::uint64_t offset, std::uint64_t end) {
  char header[8];
  if (offset + 8 > end || source.ReadAt(offset, header, 8) != 8) return false;
  const FourCC id{header[0], header[1], header[2], header[3]};
  return IsChunkId(id) && offset + 8 + ReadLE32(header + 4) <= end;
}

}  // namespace

std::uint32_t ReadLE32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::string LE32(std::uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
          static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
}

bool IsChunkId(const FourCC& id) {
  if (id[0] == ' ') return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::optional<Chunk> ReadChunkHeader(const ByteSource& source, std::uint64_t offset,
                                     std::uint64_t limit) {
  char header[8];
  if (offset + 8 > limit || source.ReadAt(offset, header, 8) != 8) return std::nullopt;
  Chunk chunk;
  chunk.offset = offset;
  std::copy(header, header + 4, chunk.id.begin());
  chunk.size = ReadLE32(header + 4);
  if ((chunk.id == MakeFourCC("RIFF") || chunk.id == MakeFourCC("LIST")) && chunk.size >= 4)
    chunk.hasListType = ReadFourCC(source, offset + 8, chunk.listType);
  return chunk;
}

RiffHeader ReadRiffHeader(const ByteSource& source) {
  RiffHeader header;
  char bytes[12];
  if (source.ReadAt(0, bytes, 12) != 12) return header;
  std::copy(bytes, bytes + 4, header.id.begin());
  header.size = ReadLE32(bytes + 4);
  std::copy(bytes + 8, bytes + 12, header.formType.begin());
  header.complete = true;
  return header;
}

WalkEnd WalkChunks(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                   const std::function<bool(const Chunk&)>& visit) {
  const std::uint64_t fileSize = source.Size();
  const std::uint64_t limit = std::min(end, fileSize);
  std::uint64_t pos = begin;
  for (int count = 0; pos < end; ++count) {
    if (count == kMaxChunks) return WalkEnd::TooMany;
    std::optional<Chunk> chunk = ReadChunkHeader(source, pos, end);
    if (!chunk) return WalkEnd::ShortHeader;
    // Some writers leave out the pad byte behind a chunk of odd size. Take
    // the header right behind the data when the one behind the pad byte is
    // not a plausible chunk and that one is.
    if ((chunk->size & 1u) != 0 && chunk->dataEnd() < limit &&
        !IsPlausibleHeader(source, chunk->dataEnd() + 1, limit) &&
        IsPlausibleHeader(source, chunk->dataEnd(), limit))
      chunk->padMissing = true;
    if (!visit(*chunk)) return WalkEnd::Stopped;
    if (chunk->dataEnd() > fileSize) return WalkEnd::PastFileEnd;
    if (chunk->dataEnd() > end) return WalkEnd::PastParentEnd;
    pos = chunk->next();
  }
  return WalkEnd::Clean;
}

}  // namespace spotcard::wave
