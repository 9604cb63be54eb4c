#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wave/WaveFile.h"

namespace spotcard::wave {

// Everything a save overwrites, so that a save cut off at any moment (the
// process killed, the power gone) can be undone: the bytes it replaces and
// the length the file had. Kept in a journal beside the recording until the
// recording is on the disk.
struct UndoRecord {
  struct Region {
    std::uint64_t offset = 0;
    std::string bytes;
    bool operator==(const Region&) const = default;
  };
  std::uint64_t oldLength = 0;
  std::vector<Region> regions;  // the old bytes, each at its offset
  // The bytes in front of the audio that a save never changes, so that a
  // journal is only ever applied to the recording it was written for.
  std::uint64_t frontLength = 0;
  std::uint64_t frontHash = 0;

  bool operator==(const UndoRecord&) const = default;
};

// The journal's bytes: a header, the record, and a checksum over both.
std::string EncodeUndoRecord(const UndoRecord& record);

// The record, or nullopt when the bytes are not a whole journal (cut off
// while it was written, or damaged): then the recording was never touched.
std::optional<UndoRecord> DecodeUndoRecord(std::string_view bytes);

// A hash of the file's first `length` bytes with the regions of `skip`
// (the RIFF size fields a save rewrites) left out; nullopt when they cannot
// be read.
std::optional<std::uint64_t> FrontHash(WaveFile& file, std::uint64_t length,
                                       const std::vector<UndoRecord::Region>& skip);

// Changes the file: puts the old bytes back, gives it its old length and
// flushes it. False when the file is not the one the record was made for
// (nothing is written then) or a write fails.
[[nodiscard]] bool ApplyUndo(WaveFile& file, const UndoRecord& record);

// What a save does with its journal; the platform keeps it in a file.
class UndoLog {
 public:
  virtual ~UndoLog() = default;
  // Stores the record durably before the first byte of the recording
  // changes. False when it could not be stored: the save goes on without.
  virtual bool Begin(const UndoRecord& record) = 0;
  // The recording is on the disk, as saved or as restored: the journal goes.
  virtual void End() = 0;
};

}  // namespace spotcard::wave
