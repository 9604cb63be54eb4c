#pragma once

#include <string_view>

namespace spotcard::wave {

// Why a save did or did not happen. Every failure leaves the file as it was,
// except RestoreFailed.
enum class WriteStatus {
  Written,
  OpenFailed,     // missing, held by another program, no write access
  NotWave,        // not RIFF or RF64 with form type WAVE
  NoDataChunk,    // no data chunk before the RIFF size's end
  Incomplete,     // a size promises more than the file holds: still recording, or cut short
  UncountedAudio, // audio behind the RIFF size: a recorder that never finished the header
  CommentTooLong, // the comment would pass the longest one the reader takes
  TooLarge,       // a WAVE file would pass 4 GiB, beyond what its 32-bit RIFF size declares
  Ds64Damaged,    // an RF64 file's ds64 chunk is missing, too short or disagrees with the file
  Ambiguous,      // damaged headers would read differently after the save
  ReadFailed,     // the file could not be read before anything was written
  WriteFailed,    // writing failed (a full disk); the file was restored
  VerifyFailed,   // the file did not read back as written; it was restored
  RestoreFailed,  // a write failed and the old bytes could not be put back
  ChangedByOther, // another program added to the file during the save; our bytes were
                  // put back and theirs kept
};

// The operator's message for a failure; empty for Written.
std::string_view MessageFor(WriteStatus status);

struct [[nodiscard]] WriteResult {
  WriteStatus status = WriteStatus::Written;
  bool ok() const { return status == WriteStatus::Written; }
  std::string_view message() const { return MessageFor(status); }
};

}  // namespace spotcard::wave
