#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wave/Riff.h"
#include "wave/UndoRecord.h"
#include "wave/WaveFile.h"
#include "wave/WriteResult.h"

namespace spotcard::wave {

// Changes the file: stores `block` as a LIST/INFO/ICMT chunk directly behind
// the data chunk (after a zero pad byte when the data size is odd) and
// updates the RIFF size. Chunks behind the data other than INFO lists, and
// bytes beyond the RIFF size, are kept in order behind the new list; INFO
// lists behind the data are merged into it (their sub-chunks other than ICMT
// follow the new ICMT). The audio is never read or written. After writing,
// the file is read back and checked; on any failure the old bytes are put
// back, so a failed save leaves the file as it was.
// RF64 files are saved in place the same way, with the RIFF size written to
// their ds64 chunk. Refused with nothing written: a size that promises more
// than the file holds (Incomplete), a WAVE file that would pass 4 GiB
// (TooLarge), an RF64 file whose ds64 is missing or damaged (Ds64Damaged).
// With `undo`, everything the save will overwrite is stored there, durably,
// before the first byte changes, and dropped once the file is on the disk
// (saved, or put back after a failure); a save cut off in between is undone
// from it by whoever opens the file next.
WriteResult WriteCommentChunk(WaveFile& file, std::string_view block, UndoLog* undo = nullptr);

// Other chunks a save changes in the same pass as the comment, checked,
// verified and put back on failure with it.
struct ChunkEdits {
  // Bytes written over part of the data of one existing top-level chunk,
  // which keeps its size and place among the chunks: the chunk as it was
  // found (offset of its header and id) and the position in its data.
  struct Patch {
    std::uint64_t chunkOffset = 0;
    FourCC id{};
    std::uint64_t at = 0;
    std::string bytes;
  };
  std::optional<Patch> patch;
  // Whole chunks (headers, data, pad bytes) placed right behind the new
  // comment list, in front of the kept chunks.
  std::string added;

  bool empty() const { return !patch && added.empty(); }
};

// The same, carrying `edits`. A patch whose chunk is not where it was
// found, is an INFO list, holds the audio or is too small for it, and added
// bytes that are not whole chunks, are refused (Ambiguous) with nothing
// written.
WriteResult WriteCommentChunk(WaveFile& file, std::string_view block, const ChunkEdits& edits,
                              UndoLog* undo = nullptr);

}  // namespace spotcard::wave
