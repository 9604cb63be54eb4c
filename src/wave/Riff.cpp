/*
 * Reads the RIFF structure of a WAVE or RF64 file from a ByteSource and never writes to it.
 * ReadWaveForm reads the 12-byte header and, for RF64, the ds64 chunk at offset 12, and checks its
 * sizes. WaveForm::Walk then hands the top-level range to WalkChunks. WalkChunks calls
 * ReadChunkHeader for each sibling chunk and resolves a kSizeInDs64 length through Ds64::SizeOf.
 * The little-endian helpers are shared by the parsing here and by the encoders of other files.
 */
#include "wave/Riff.h"

#include <algorithm>
#include <limits>

namespace spotcard::wave {
namespace {

// True only when all four bytes were read; a short read or -1 counts as failure.
bool ReadFourCC(const ByteSource& source, std::uint64_t offset, FourCC& out) {
  return source.ReadAt(offset, out.data(), 4) == 4;
}

// A header that could start the next chunk: a chunk id whose declared data
// stays inside the parent.
bool IsPlausibleHeader(const ByteSource& source, std::uint64_t offset, std::uint64_t end) {
  char header[8];
  // The header must fit before `end` before anything is read.
  if (offset + 8 > end || source.ReadAt(offset, header, 8) != 8) return false;
  const FourCC id{header[0], header[1], header[2], header[3]};
  // Example: a header at 100 declaring 10 bytes fits an `end` of 118, since 100 + 8 + 10 = 118.
  return IsChunkId(id) && offset + 8 + ReadLE32(header + 4) <= end;
}

}  // namespace

std::uint32_t ReadLE32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  // Built byte by byte, so the result does not depend on the host's byte order. The unsigned char
  // cast keeps bytes of 0x80 and up from sign-extending; the bytes 10 00 00 00 give 16.
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t ReadLE64(const char* bytes) {
  // The low 32 bits come first in the file.
  return static_cast<std::uint64_t>(ReadLE32(bytes)) |
         static_cast<std::uint64_t>(ReadLE32(bytes + 4)) << 32;
}

std::string LE32(std::uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
          static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
}

std::string LE64(std::uint64_t value) {
  return LE32(static_cast<std::uint32_t>(value)) + LE32(static_cast<std::uint32_t>(value >> 32));
}

std::optional<std::uint64_t> Ds64::SizeOf(const FourCC& id) const {
  // "data" is always answered from dataSize, even when the table also lists "data".
  if (id == MakeFourCC("data")) return dataSize;
  // With duplicate ids, the first entry wins.
  for (const Entry& entry : table)
    if (entry.id == id) return entry.size;
  return std::nullopt;
}

bool IsChunkId(const FourCC& id) {
  // Only a leading space is refused; trailing spaces, as in "fmt ", are allowed.
  if (id[0] == ' ') return false;
  return std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::optional<Chunk> ReadChunkHeader(const ByteSource& source, std::uint64_t offset,
                                     std::uint64_t limit, const Ds64* sizes) {
  char header[8];
  if (offset + 8 > limit || source.ReadAt(offset, header, 8) != 8) return std::nullopt;
  Chunk chunk;
  chunk.offset = offset;
  std::copy(header, header + 4, chunk.id.begin());
  chunk.size = ReadLE32(header + 4);
  chunk.length = chunk.size;
  // An id that ds64 does not list keeps the length 0xFFFFFFFF.
  if (sizes != nullptr && chunk.size == kSizeInDs64)
    chunk.length = sizes->SizeOf(chunk.id).value_or(chunk.size);
  // A list shorter than 4 bytes has no list type; a failed read leaves hasListType false.
  if ((chunk.id == MakeFourCC("RIFF") || chunk.id == MakeFourCC("LIST")) && chunk.length >= 4)
    chunk.hasListType = ReadFourCC(source, offset + 8, chunk.listType);
  return chunk;
}

RiffHeader ReadRiffHeader(const ByteSource& source) {
  RiffHeader header;
  char bytes[12];
  // On a short source `complete` stays false, so isWave and isRf64 both report false.
  if (source.ReadAt(0, bytes, 12) != 12) return header;
  std::copy(bytes, bytes + 4, header.id.begin());
  header.size = ReadLE32(bytes + 4);
  std::copy(bytes + 8, bytes + 12, header.formType.begin());
  header.complete = true;
  return header;
}

WaveForm ReadWaveForm(const ByteSource& source) {
  WaveForm form;
  form.header = ReadRiffHeader(source);
  if (!form.header.isRf64()) return form;
  // Returns a copy with only the status set; the copy's ds64 stays empty.
  const auto refused = [&form](Ds64Status why) {
    form.ds64Status = why;
    return form;
  };
  char fixed[8 + kDs64MinSize];
  // Only the 8-byte header is read first, to check the id before trusting its size.
  if (source.ReadAt(12, fixed, 8) != 8 || MakeFourCC({fixed, 4}) != MakeFourCC("ds64"))
    return refused(Ds64Status::Missing);
  Ds64 ds64;
  ds64.chunkSize = ReadLE32(fixed + 4);
  // The ds64 header spans bytes 12 to 20, so a chunkSize of 28 gives a chunkEnd of 48.
  const std::uint64_t chunkEnd = 20 + static_cast<std::uint64_t>(ds64.chunkSize);
  // The second read takes the header and the 28 fixed bytes from offset 12.
  if (ds64.chunkSize < kDs64MinSize || chunkEnd > source.Size() ||
      source.ReadAt(12, fixed, sizeof fixed) != static_cast<std::int64_t>(sizeof fixed))
    return refused(Ds64Status::TooShort);
  // fixed + 8 is file offset 20, which matches kDs64RiffSizeOffset.
  ds64.riffSize = ReadLE64(fixed + 8);
  ds64.dataSize = ReadLE64(fixed + 16);
  ds64.sampleCount = ReadLE64(fixed + 24);
  const std::uint32_t entries = ReadLE32(fixed + 32);
  // The whole declared table must fit: 2 entries need 20 + 28 + 24 = 72 <= chunkEnd, that is, a
  // chunkSize of at least 52.
  if (20 + kDs64MinSize + 12 * static_cast<std::uint64_t>(entries) > chunkEnd)
    return refused(Ds64Status::TooShort);
  // Only the first kMaxDs64Entries entries are kept; the rest are still counted by the size check
  // above.
  std::string table(12 * static_cast<std::size_t>(std::min(entries, kMaxDs64Entries)), '\0');
  if (source.ReadAt(20 + kDs64MinSize, table.data(), table.size()) !=
      static_cast<std::int64_t>(table.size()))
    return refused(Ds64Status::TooShort);
  for (std::size_t at = 0; at < table.size(); at += 12)
    ds64.table.push_back({MakeFourCC({table.data() + at, 4}), ReadLE64(table.data() + at + 4)});

  // A writer that streams fills the sizes in when it finishes; until then they are 0.
  if (ds64.riffSize == 0) return refused(Ds64Status::Unfinished);
  // The RIFF holds at least its form type and the whole ds64 chunk, and no
  // size goes beyond what a file position can hold, so sums never wrap.
  constexpr std::uint64_t kMaxSize = std::numeric_limits<std::int64_t>::max() / 2;
  // With every size at most half of the int64 maximum, sums such as 8 + riffSize, or an offset
  // plus a length, stay in range.
  const bool tooLarge = ds64.riffSize > kMaxSize || ds64.dataSize > kMaxSize ||
                        std::any_of(ds64.table.begin(), ds64.table.end(),
                                    [](const Ds64::Entry& entry) { return entry.size > kMaxSize; });
  // A RIFF that would end inside the ds64 chunk is refused.
  if (tooLarge || 8 + ds64.riffSize < chunkEnd) return refused(Ds64Status::Inconsistent);
  form.ds64Status = Ds64Status::Valid;
  form.ds64 = std::move(ds64);
  return form;
}

WalkEnd WalkChunks(const ByteSource& source, std::uint64_t begin, std::uint64_t end,
                   const std::function<bool(const Chunk&)>& visit, const Ds64* sizes) {
  const std::uint64_t fileSize = source.Size();
  // `limit`, clipped to the file, bounds the pad-byte probes; header reads stay bounded by `end`.
  const std::uint64_t limit = std::min(end, fileSize);
  std::uint64_t pos = begin;
  // A last odd chunk whose pad byte falls just past `end` still leaves the loop and ends Clean.
  for (int count = 0; pos < end; ++count) {
    // Checked before the next read, so at most kMaxChunks chunks are visited.
    if (count == kMaxChunks) return WalkEnd::TooMany;
    std::optional<Chunk> chunk = ReadChunkHeader(source, pos, end, sizes);
    if (!chunk) return WalkEnd::ShortHeader;
    // Some writers leave out the pad byte behind a chunk of odd size. Take
    // the header right behind the data when the one behind the pad byte is
    // not a plausible chunk and that one is.
    if (chunk->odd() && chunk->dataEnd() < limit &&
        !IsPlausibleHeader(source, chunk->dataEnd() + 1, limit) &&
        IsPlausibleHeader(source, chunk->dataEnd(), limit))
      chunk->padMissing = true;
    // The chunk is reported before the bounds checks, so a caller sees an overreaching chunk once.
    if (!visit(*chunk)) return WalkEnd::Stopped;
    // A chunk past both the file and the parent reports PastFileEnd.
    if (chunk->dataEnd() > fileSize) return WalkEnd::PastFileEnd;
    if (chunk->dataEnd() > end) return WalkEnd::PastParentEnd;
    pos = chunk->next();
  }
  return WalkEnd::Clean;
}

}  // namespace spotcard::wave
