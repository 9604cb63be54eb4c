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

// Whether the RIFF size promises more than the file holds: a stream's
// placeholder, or a copy cut short. A last pad byte left out loses nothing.
bool PromisesMore(const WaveForm& form, std::uint64_t fileSize) {
  return form.riffEnd() > fileSize + (fileSize & 1u);
}

// Finds the first top-level data chunk, its size and those in front of it
// read as unsigned, for RF64 through ds64. Refused unless the file holds
// all its headers promise up to the data's end and the RIFF's.
WriteStatus FindDataChunk(const ByteSource& source, WaveForm& form, Chunk& data) {
  form = ReadWaveForm(source);
  if (!form.header.isWave() && !form.isRf64()) return WriteStatus::NotWave;
  if (form.isRf64() && !form.ds64)
    return form.ds64Status == Ds64Status::Unfinished ? WriteStatus::Incomplete
                                                     : WriteStatus::Ds64Damaged;
  bool found = false;
  const WalkEnd how = form.Walk(source, [&](const Chunk& chunk) {
    if (chunk.id != MakeFourCC("data")) return true;
    data = chunk;
    found = true;
    return false;
  });
  const std::uint64_t fileSize = source.Size();
  // Never write behind audio that the file does not hold: the recording is
  // still running, or the file was cut short.
  if (how == WalkEnd::PastFileEnd || (found && data.dataEnd() > fileSize) ||
      PromisesMore(form, fileSize))
    return WriteStatus::Incomplete;
  if (!found) return WriteStatus::NoDataChunk;
  if (form.ds64 && data.length != form.ds64->dataSize) return WriteStatus::Ds64Damaged;
  return WriteStatus::Written;
}

// Where the bytes the RIFF counts end, behind `from`. Some writers count the
// RIFF size without a pad byte: a chunk that reaches past the declared end
// by one byte or less counts as inside, with its pad byte where the file has
// one, so that an INFO list standing there is replaced, never kept twice.
std::uint64_t CountedEnd(const ByteSource& source, const WaveForm& form, std::uint64_t from) {
  const std::uint64_t declared = form.riffEnd();
  const std::uint64_t fileSize = source.Size();
  std::uint64_t end = declared;
  WalkChunks(source, from, declared, [&](const Chunk& chunk) {
    if (chunk.dataEnd() > declared + 1) return false;
    end = std::max(end, std::min(chunk.next(), fileSize));
    return true;
  }, form.ds64 ? &*form.ds64 : nullptr);
  return std::min(end, std::max(declared, fileSize));
}

// Whether [begin, end) holds nothing but whole chunks, and perhaps an ID3v1
// tag (the last 128 bytes, "TAG" first): what writers put beyond a RIFF.
bool HoldsOnlyChunks(const ByteSource& source, std::uint64_t begin, std::uint64_t end) {
  char tag[3] = {};
  if (end >= begin + 128 && source.ReadAt(end - 128, tag, 3) == 3 &&
      std::string_view(tag, 3) == "TAG")
    end -= 128;
  if (begin >= end) return true;
  bool named = true;
  return WalkChunks(source, begin, end, [&](const Chunk& chunk) {
           named = named && IsChunkId(chunk.id);
           return named;
         }) == WalkEnd::Clean;
}

// The data chunk, as FindDataChunk finds it, and no chunk behind it that
// reaches past the end of the file, which would be a copy cut short.
WriteStatus FindSaveableData(const ByteSource& source, WaveForm& form, Chunk& data) {
  if (const WriteStatus found = FindDataChunk(source, form, data); found != WriteStatus::Written)
    return found;
  if (WalkChunks(source, data.next(), form.riffEnd(), [](const Chunk&) { return true; },
                 form.ds64 ? &*form.ds64 : nullptr) == WalkEnd::PastFileEnd)
    return WriteStatus::Incomplete;
  // A recorder that crashed before it wrote its sizes leaves audio beyond
  // the RIFF that the header never counted. A list put between the counted
  // and the uncounted audio would be played as sound by every tool that
  // recovers such files.
  const std::uint64_t counted = CountedEnd(source, form, data.next());
  bool chunkBehind = false;
  WalkChunks(source, data.next(), counted, [&](const Chunk&) {
    chunkBehind = true;
    return false;
  },
             form.ds64 ? &*form.ds64 : nullptr);
  if (!chunkBehind && !HoldsOnlyChunks(source, std::max(counted, data.next()), source.Size()))
    return WriteStatus::UncountedAudio;
  return WriteStatus::Written;
}

// Where a save writes the RIFF size, and the bytes it writes there: the
// header's 32-bit field for WAVE, the ds64's 64-bit one for RF64, whose
// header field stays as it is.
struct SizeField {
  std::uint64_t offset = 0;
  std::string bytes;
};

SizeField RiffSizeField(const WaveForm& form, std::uint64_t riffSize) {
  if (form.ds64) return {kDs64RiffSizeOffset, LE64(riffSize)};
  return {4, LE32(static_cast<std::uint32_t>(riffSize))};
}

// What stands behind the data chunk, sorted for the new layout.
struct Behind {
  std::string infoSubChunks;  // sub-chunks of INFO lists other than ICMT
  std::string chunks;         // other chunks inside the RIFF, in order
  std::string beyondRiff;     // bytes beyond the RIFF size
};

// Splits the bytes behind the data chunk. `tail` holds the file from `tailStart`
// on. Whatever cannot be parsed is kept as it stands, inside the RIFF.
Behind SortBehind(const ByteSource& source, const WaveForm& form, const std::string& tail,
                  std::uint64_t tailStart, std::uint64_t from) {
  const std::uint64_t fileSize = tailStart + tail.size();
  from = std::min(from, fileSize);
  const std::uint64_t insideEnd = std::clamp(CountedEnd(source, form, from), from, fileSize);
  auto bytes = [&](std::uint64_t begin, std::uint64_t end) {
    return tail.substr(begin - tailStart, end - begin);
  };

  // A chunk's bytes with its pad byte: the one it has, or a zero one where
  // the file's writer left it out, so the chunk stands right wherever it moves.
  auto padded = [&](const Chunk& chunk, std::uint64_t limit) {
    const std::uint64_t end = std::min(chunk.next(), limit);
    std::string out = bytes(chunk.offset, end);
    if (chunk.odd() && end == chunk.dataEnd()) out.push_back('\0');
    return out;
  };
  // An INFO list whose sub-chunks all read cleanly joins the new list: its
  // sub-chunks other than ICMT are added to `infoSubChunks`.
  Behind behind;
  auto merged = [&](const Chunk& chunk) {
    std::string subChunks;
    const bool clean =
        IsInfoList(chunk) &&
        WalkChunks(source, chunk.dataOffset() + 4, chunk.dataEnd(), [&](const Chunk& sub) {
          if (sub.id != MakeFourCC("ICMT")) subChunks += padded(sub, chunk.dataEnd());
          return true;
        }) == WalkEnd::Clean;
    if (clean) behind.infoSubChunks += subChunks;
    return clean;
  };

  std::uint64_t kept = from;  // everything before this is sorted
  WalkChunks(source, from, insideEnd, [&](const Chunk& chunk) {
    if (chunk.dataEnd() > insideEnd) return false;
    if (!merged(chunk)) behind.chunks += padded(chunk, insideEnd);  // a damaged list is kept whole
    kept = std::min(chunk.next(), insideEnd);
    return true;
  }, form.ds64 ? &*form.ds64 : nullptr);
  behind.chunks += bytes(kept, insideEnd);

  // Other programs show an INFO list that starts right where the RIFF ends
  // as the file's own; it joins the new list like those inside.
  std::uint64_t beyond = insideEnd;
  WalkChunks(source, insideEnd, fileSize, [&](const Chunk& chunk) {
    if (chunk.dataEnd() <= fileSize && merged(chunk)) beyond = std::min(chunk.next(), fileSize);
    return false;
  });
  behind.beyondRiff = bytes(beyond, fileSize);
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

// The file as it will be after the save: its bytes in front of the data's
// end, with the new RIFF size, and the new tail behind them.
class PlannedFile final : public ByteSource {
 public:
  PlannedFile(const ByteSource& front, const SizeField& riffSize, std::uint64_t tailStart,
              const std::string& tail)
      : front_(front), riffSize_(riffSize), tailStart_(tailStart), tail_(tail) {}
  std::uint64_t Size() const override { return tailStart_ + tail_.size(); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const override {
    const std::uint64_t fieldEnd = riffSize_.offset + riffSize_.bytes.size();
    std::size_t done = 0;
    while (done < count && offset + done < Size()) {
      const std::uint64_t at = offset + done;
      if (at >= tailStart_) {
        const std::size_t n = std::min<std::uint64_t>(count - done, Size() - at);
        tail_.copy(out + done, n, at - tailStart_);
        done += n;
      } else if (at >= riffSize_.offset && at < fieldEnd) {
        out[done++] = riffSize_.bytes[at - riffSize_.offset];
      } else {
        const std::uint64_t stop = at < riffSize_.offset ? riffSize_.offset : tailStart_;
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
  const SizeField& riffSize_;
  std::uint64_t tailStart_;
  const std::string& tail_;
};

// Bytes with one stretch read from `overlay` instead: a file as it will be
// once a patch in front of the data is written.
class OverlaidSource final : public ByteSource {
 public:
  OverlaidSource(const ByteSource& under, const SizeField* overlay)
      : under_(under), overlay_(overlay) {}
  std::uint64_t Size() const override { return under_.Size(); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const override {
    const std::int64_t n = under_.ReadAt(offset, out, count);
    if (n <= 0 || overlay_ == nullptr) return n;
    const std::uint64_t begin = std::max(offset, overlay_->offset);
    const std::uint64_t end = std::min(offset + static_cast<std::uint64_t>(n),
                                       overlay_->offset + overlay_->bytes.size());
    for (std::uint64_t at = begin; at < end; ++at)
      out[at - offset] = overlay_->bytes[at - overlay_->offset];
    return n;
  }

 private:
  const ByteSource& under_;
  const SizeField* overlay_;
};

// Where a patch of another chunk goes: in front of the data, where it is
// written in place, or behind it, where it travels in the new tail. nullopt
// when the chunk is not where it was found, is an INFO list (merged into
// the new list), reaches past the file or the RIFF, or is too small.
enum class PatchPlace { Front, Behind };
std::optional<PatchPlace> PlacePatch(const ByteSource& source, const WaveForm& form,
                                     const Chunk& data, const ChunkEdits::Patch& patch) {
  std::optional<Chunk> target;
  form.Walk(source, [&](const Chunk& chunk) {
    if (chunk.offset == patch.chunkOffset) target = chunk;
    return chunk.offset < patch.chunkOffset;
  });
  const std::uint64_t end = std::min(form.riffEnd(), source.Size());
  if (!target || target->id != patch.id || IsInfoList(*target) || target->dataEnd() > end ||
      patch.at > target->length || patch.bytes.size() > target->length - patch.at)
    return std::nullopt;
  if (target->dataEnd() <= data.offset) return PatchPlace::Front;
  if (target->offset >= data.next()) return PatchPlace::Behind;
  return std::nullopt;
}

// Whether `added` is whole chunks of even length that a walk reads cleanly.
bool IsWholeChunks(const std::string& added) {
  if (added.size() % 2 != 0) return false;
  const MemorySource source(added);
  return WalkChunks(source, 0, added.size(), [](const Chunk&) { return true; }) == WalkEnd::Clean;
}

// Whether the bytes at `field.offset` read back as written.
bool ReadsBack(WaveFile& file, const SizeField& field) {
  std::string readBack(field.bytes.size(), '\0');
  return file.ReadAt(field.offset, readBack.data(), readBack.size()) ==
             static_cast<std::int64_t>(readBack.size()) &&
         readBack == field.bytes;
}

// Whether `file` holds the data chunk `data` where it was, and no damage
// that would stop the next save.
bool FindsSameData(const ByteSource& file, const Chunk& data) {
  WaveForm form;
  Chunk found;
  return FindSaveableData(file, form, found) == WriteStatus::Written &&
         found.offset == data.offset && found.length == data.length;
}

// Reads the file back: the header, the data chunk where it was, every byte
// written behind it, and the comment as the reader finds it.
bool Verify(WaveFile& file, const Chunk& data, std::uint64_t riffSize, const std::string& tail,
            std::string_view block) {
  WaveFileSource source(file);
  if (!source.valid() || source.Size() != data.dataEnd() + tail.size()) return false;
  WaveForm form;
  Chunk found;
  if (FindDataChunk(source, form, found) != WriteStatus::Written ||
      form.riffEnd() != 8 + riffSize || found.offset != data.offset || found.length != data.length)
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
  WaveForm form;
  Chunk data;
  return FindSaveableData(source, form, data);
}

WriteResult WriteCommentChunk(WaveFile& file, std::string_view block, UndoLog* undo) {
  return WriteCommentChunk(file, block, ChunkEdits{}, undo);
}

WriteResult WriteCommentChunk(WaveFile& file, std::string_view block, const ChunkEdits& edits,
                              UndoLog* undo) {
  // The reader takes comments up to its limit; a longer one would be saved
  // and then never read again.
  if (block.size() > kMaxCommentSize) return {WriteStatus::CommentTooLong};
  WaveFileSource source(file);
  if (!source.valid()) return {WriteStatus::ReadFailed};
  WaveForm form;
  Chunk data;
  if (const WriteStatus found = FindSaveableData(source, form, data);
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

  // Another chunk's patch: behind the data it travels in the tail; in front
  // of it, it is written in place and its old bytes kept to put back.
  std::string tail = oldTail;
  std::optional<SizeField> front;
  std::string oldFront;
  if (edits.patch) {
    const ChunkEdits::Patch& patch = *edits.patch;
    const std::optional<PatchPlace> place = PlacePatch(source, form, data, patch);
    if (!place) return {WriteStatus::Ambiguous};
    const std::uint64_t at = patch.chunkOffset + 8 + patch.at;
    if (*place == PatchPlace::Behind) {
      tail.replace(at - dataEnd, patch.bytes.size(), patch.bytes);
    } else {
      front = SizeField{at, patch.bytes};
      oldFront.assign(patch.bytes.size(), '\0');
      if (source.ReadAt(at, oldFront.data(), oldFront.size()) !=
          static_cast<std::int64_t>(oldFront.size()))
        return {WriteStatus::ReadFailed};
    }
  }
  if (!edits.added.empty() && !IsWholeChunks(edits.added)) return {WriteStatus::Ambiguous};

  const Behind behind = SortBehind(source, form, tail, dataEnd, data.next());
  std::string newTail(data.odd() ? 1 : 0, '\0');  // the data chunk's pad byte
  newTail += BuildCommentList(block, behind.infoSubChunks);
  newTail += edits.added;
  newTail += behind.chunks;
  const std::uint64_t riffSize = dataEnd + newTail.size() - 8;
  // A WAVE file declares its size in 32 bits. One that outgrows them stays
  // WAVE and is refused: turning it into RF64 is its recorder's business.
  if (!form.ds64 && riffSize > UINT32_MAX) return {WriteStatus::TooLarge};
  newTail += behind.beyondRiff;
  const std::uint64_t newLength = dataEnd + newTail.size();
  const SizeField oldSize = RiffSizeField(form, form.riffEnd() - 8);
  const SizeField newSize = RiffSizeField(form, riffSize);

  // Damaged chunk headers in front of the data can read differently once the
  // file's sizes change; such a file is refused before anything is written.
  const OverlaidSource patched(source, front ? &*front : nullptr);
  const PlannedFile planned(patched, newSize, dataEnd, newTail);
  if (!FindsSameData(planned, data) || ReadComment(planned) != block)
    return {WriteStatus::Ambiguous};

  // What another program adds to the file meanwhile (where nothing keeps it
  // out) lies beyond the longest our own tail reaches; cutting the file must
  // never drop it. Then only our bytes are put back and the file keeps its
  // length.
  const auto longest = static_cast<std::int64_t>(std::max(oldLength, newLength));
  // The journal: what the save overwrites, and the front it never changes.
  bool journaled = false;
  if (undo != nullptr) {
    UndoRecord record;
    record.oldLength = oldLength;
    record.regions = {{dataEnd, oldTail}, {oldSize.offset, oldSize.bytes}};
    if (front) record.regions.push_back({front->offset, oldFront});
    record.frontLength = data.dataOffset();
    const std::optional<std::uint64_t> unchanged =
        FrontHash(file, record.frontLength, record.regions);
    if (!unchanged) return {WriteStatus::ReadFailed};
    record.frontHash = *unchanged;
    journaled = undo->Begin(record);
  }
  auto ended = [&](WriteResult result) {
    if (journaled) undo->End();
    return result;
  };

  auto restore = [&](WriteStatus why) -> WriteResult {
    const std::int64_t now = file.Size();
    const bool othersAdded = now < 0 || now > longest;
    const bool restored = file.WriteAt(dataEnd, oldTail) &&
                          (othersAdded || file.Truncate(oldLength)) &&
                          file.WriteAt(oldSize.offset, oldSize.bytes) &&
                          (!front || file.WriteAt(front->offset, oldFront)) && file.Sync();
    // Not put back: the journal stays, for the next open to try again.
    if (!restored) return {WriteStatus::RestoreFailed};
    return ended({othersAdded ? WriteStatus::ChangedByOther : why});
  };
  if (!file.WriteAt(dataEnd, newTail)) return restore(WriteStatus::WriteFailed);
  if (file.Size() != longest) return restore(WriteStatus::VerifyFailed);
  if (!file.Truncate(newLength) || !file.WriteAt(newSize.offset, newSize.bytes) ||
      (front && !file.WriteAt(front->offset, front->bytes)) || !file.Sync())
    return restore(WriteStatus::WriteFailed);
  if (!Verify(file, data, riffSize, newTail, block) || (front && !ReadsBack(file, *front)))
    return restore(WriteStatus::VerifyFailed);
  return ended({WriteStatus::Written});
}

}  // namespace spotcard::wave
