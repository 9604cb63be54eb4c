#include "wave/WriteCommentChunk.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "wave/ByteSources.h"
#include "wave/Inspection.h"
#include "wave/Riff.h"
#include "wave/WaveReader.h"

namespace spotcard::wave {
namespace {

bool IsInfoList(const Chunk& chunk) {
  return chunk.id == MakeFourCC("LIST") && chunk.hasListType &&
         chunk.listType == MakeFourCC("INFO");
}

// Finds the data chunk the way a save always has: top-level chunks from the
// header on, while they start before RIFF size + 8 taken in signed 32 bits.
WriteStatus FindDataChunk(const ByteSource& source, RiffHeader& header, Chunk& data) {
  header = ReadRiffHeader(source);
  if (!header.isWave()) return WriteStatus::NotWave;
  const auto end = static_cast<std::int32_t>(header.size + 8u);
  if (end <= 12) return WriteStatus::NoDataChunk;
  bool found = false;
  const WalkEnd how =
      WalkChunks(source, 12, static_cast<std::uint64_t>(end), [&](const Chunk& chunk) {
        if (chunk.id != MakeFourCC("data")) return true;
        data = chunk;
        found = true;
        return false;
      });
  if (!found) return how == WalkEnd::PastFileEnd ? WriteStatus::Incomplete : WriteStatus::NoDataChunk;
  // Never write behind audio that the file does not hold: the recording is
  // still running, or the file was cut short.
  return data.dataEnd() > source.Size() ? WriteStatus::Incomplete : WriteStatus::Written;
}

// The data chunk, as FindDataChunk finds it, and no chunk behind it that
// reaches past the end of the file, which would be a copy cut short.
WriteStatus FindSaveableData(const ByteSource& source, RiffHeader& header, Chunk& data) {
  if (const WriteStatus found = FindDataChunk(source, header, data); found != WriteStatus::Written)
    return found;
  const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(header.size);
  if (WalkChunks(source, data.next(), riffEnd, [](const Chunk&) { return true; }) ==
      WalkEnd::PastFileEnd)
    return WriteStatus::Incomplete;
  return WriteStatus::Written;
}

// What stands behind the data chunk, sorted for the new layout.
struct Behind {
  std::string infoSubChunks;  // sub-chunks of INFO lists other than ICMT
  std::string chunks;         // other chunks inside the RIFF, in order
  std::string beyondRiff;     // bytes beyond the RIFF size
};

// Splits the bytes behind the data chunk. `tail` holds the file from `tailStart`
// on. Whatever cannot be parsed is kept as it stands, inside the RIFF.
Behind SortBehind(const ByteSource& source, const std::string& tail, std::uint64_t tailStart,
                  std::uint64_t from, std::uint64_t riffEnd) {
  const std::uint64_t fileSize = tailStart + tail.size();
  from = std::min(from, fileSize);
  const std::uint64_t insideEnd = std::clamp(riffEnd, from, fileSize);
  auto bytes = [&](std::uint64_t begin, std::uint64_t end) {
    return tail.substr(begin - tailStart, end - begin);
  };

  // A chunk's bytes with its pad byte: the one it has, or a zero one where
  // the file's writer left it out, so the chunk stands right wherever it moves.
  auto padded = [&](const Chunk& chunk, std::uint64_t limit) {
    const std::uint64_t end = std::min(chunk.next(), limit);
    std::string out = bytes(chunk.offset, end);
    if ((chunk.size & 1u) != 0 && end == chunk.dataEnd()) out.push_back('\0');
    return out;
  };

  Behind behind;
  std::uint64_t kept = from;  // everything before this is sorted
  WalkChunks(source, from, insideEnd, [&](const Chunk& chunk) {
    if (chunk.dataEnd() > insideEnd) return false;
    std::string subChunks;
    const bool merge =
        IsInfoList(chunk) &&
        WalkChunks(source, chunk.dataOffset() + 4, chunk.dataEnd(), [&](const Chunk& sub) {
          if (sub.id != MakeFourCC("ICMT")) subChunks += padded(sub, chunk.dataEnd());
          return true;
        }) == WalkEnd::Clean;
    if (merge)
      behind.infoSubChunks += subChunks;
    else
      behind.chunks += padded(chunk, insideEnd);  // a damaged list is kept whole
    kept = std::min(chunk.next(), insideEnd);
    return true;
  });
  behind.chunks += bytes(kept, insideEnd);
  behind.beyondRiff = bytes(insideEnd, fileSize);
  return behind;
}

std::string BuildCommentList(std::string_view block, const std::string& infoSubChunks) {
  std::string icmt = "ICMT" + LE32(static_cast<std::uint32_t>(block.size()));
  icmt.append(block);
  if (block.size() % 2 != 0) icmt.push_back('\0');
  const std::string body = "INFO" + icmt + infoSubChunks;
  std::string list = "LIST" + LE32(static_cast<std::uint32_t>(body.size())) + body;
  if (body.size() % 2 != 0) list.push_back('\0');
  return list;
}

// Reads the file back: the header, the data chunk where it was, every byte
// written behind it, and the comment as the reader finds it.
// The file as it will be after the save: its bytes in front of the data's
// end, with the new RIFF size, and the new tail behind them.
class PlannedFile final : public ByteSource {
 public:
  PlannedFile(const ByteSource& front, std::uint64_t tailStart, const std::string& tail,
              std::uint32_t riffSize)
      : front_(front), tailStart_(tailStart), tail_(tail), riffSize_(LE32(riffSize)) {}
  std::uint64_t Size() const override { return tailStart_ + tail_.size(); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const override {
    std::size_t done = 0;
    while (done < count && offset + done < Size()) {
      const std::uint64_t at = offset + done;
      if (at >= tailStart_) {
        const std::size_t n = std::min<std::uint64_t>(count - done, Size() - at);
        tail_.copy(out + done, n, at - tailStart_);
        done += n;
      } else if (at >= 4 && at < 8) {
        out[done++] = riffSize_[at - 4];
      } else {
        const std::uint64_t stop = at < 4 ? 4 : tailStart_;
        const std::size_t want = std::min<std::uint64_t>(count - done, stop - at);
        const std::int64_t n = front_.ReadAt(at, out + done, want);
        if (n < 0) return -1;
        if (static_cast<std::size_t>(n) < want) break;
        done += want;
      }
    }
    return static_cast<std::int64_t>(done);
  }

 private:
  const ByteSource& front_;
  std::uint64_t tailStart_;
  const std::string& tail_;
  std::string riffSize_;
};

// Whether `file` holds the data chunk `data` where it was, and no damage
// that would stop the next save.
bool FindsSameData(const ByteSource& file, const Chunk& data) {
  RiffHeader header;
  Chunk found;
  return FindSaveableData(file, header, found) == WriteStatus::Written &&
         found.offset == data.offset && found.size == data.size;
}

bool Verify(WaveFile& file, const Chunk& data, std::uint32_t riffSize, const std::string& tail,
            std::string_view block) {
  WaveFileSource source(file);
  if (!source.valid() || source.Size() != data.dataEnd() + tail.size()) return false;
  RiffHeader header;
  Chunk found;
  if (FindDataChunk(source, header, found) != WriteStatus::Written || header.size != riffSize ||
      found.offset != data.offset || found.size != data.size)
    return false;
  std::string readBack(tail.size(), '\0');
  if (source.ReadAt(data.dataEnd(), readBack.data(), readBack.size()) !=
          static_cast<std::int64_t>(readBack.size()) ||
      readBack != tail)
    return false;
  const std::optional<std::string> comment = ReadComment(source);
  return comment && *comment == block;
}

}  // namespace

WriteStatus CheckSaveable(const ByteSource& source) {
  RiffHeader header;
  Chunk data;
  return FindSaveableData(source, header, data);
}

WriteResult WriteCommentChunk(WaveFile& file, std::string_view block) {
  WaveFileSource source(file);
  if (!source.valid()) return {WriteStatus::ReadFailed};
  RiffHeader header;
  Chunk data;
  if (const WriteStatus found = FindSaveableData(source, header, data);
      found != WriteStatus::Written)
    return {found};

  // Keep everything that will be overwritten, to check against and to put
  // back. The audio in front of E is never read.
  const std::uint64_t dataEnd = data.dataEnd();
  const std::uint64_t oldLength = source.Size();
  std::string oldTail(oldLength - dataEnd, '\0');
  if (source.ReadAt(dataEnd, oldTail.data(), oldTail.size()) !=
      static_cast<std::int64_t>(oldTail.size()))
    return {WriteStatus::ReadFailed};

  const Behind behind = SortBehind(source, oldTail, dataEnd, data.next(),
                                   8 + static_cast<std::uint64_t>(header.size));
  std::string newTail((data.size & 1u) != 0 ? 1 : 0, '\0');  // the data chunk's pad byte
  newTail += BuildCommentList(block, behind.infoSubChunks);
  newTail += behind.chunks;
  const std::uint64_t riffSize = dataEnd + newTail.size() - 8;
  if (riffSize > UINT32_MAX) return {WriteStatus::TooLarge};
  newTail += behind.beyondRiff;
  const std::uint64_t newLength = dataEnd + newTail.size();
  const auto newRiffSize = static_cast<std::uint32_t>(riffSize);

  // Damaged chunk headers in front of the data can read differently once the
  // file's sizes change; such a file is refused before anything is written.
  const PlannedFile planned(source, dataEnd, newTail, newRiffSize);
  if (!FindsSameData(planned, data) || ReadComment(planned) != block)
    return {WriteStatus::Ambiguous};

  auto restore = [&](WriteStatus why) -> WriteResult {
    const bool restored = file.WriteAt(dataEnd, oldTail) && file.Truncate(oldLength) &&
                          file.WriteAt(4, LE32(header.size)) && file.Sync();
    return {restored ? why : WriteStatus::RestoreFailed};
  };
  if (!file.WriteAt(dataEnd, newTail)) return restore(WriteStatus::WriteFailed);
  // Cutting the file must never drop what another program added meanwhile.
  if (file.Size() != static_cast<std::int64_t>(std::max(oldLength, newLength)))
    return restore(WriteStatus::VerifyFailed);
  if (!file.Truncate(newLength) || !file.WriteAt(4, LE32(newRiffSize)) || !file.Sync())
    return restore(WriteStatus::WriteFailed);
  if (!Verify(file, data, newRiffSize, newTail, block)) return restore(WriteStatus::VerifyFailed);
  return {WriteStatus::Written};
}

}  // namespace spotcard::wave
