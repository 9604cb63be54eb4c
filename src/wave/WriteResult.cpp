/*
 * Supplies the operator's text for each WriteStatus, which WriteResult::message() returns after a
 * save. Messages for refusals end in "Nothing was written", and those for WriteFailed and
 * VerifyFailed say the file was restored, matching the header's rule that only RestoreFailed can
 * leave the file changed.
 */
#include "wave/WriteResult.h"

namespace spotcard::wave {

// Every enumerator returns from inside the switch, so control reaches the end only for a value
// outside the enumeration, such as one produced by a cast.
std::string_view MessageFor(WriteStatus status) {
  switch (status) {
    case WriteStatus::Written:
      // An empty view, so a successful save has no text to show; callers can test the message for
      // emptiness instead of comparing the status.
      return {};
    case WriteStatus::OpenFailed:
      return "Error opening wave file.";
    case WriteStatus::NotWave:
      return "File is not a wave file.";
    case WriteStatus::NoDataChunk:
      return "File has no data chunk.";
    case WriteStatus::Incomplete:
      return "The recording is incomplete: a part of the file (its audio data, say) reaches "
             "past the end of the file. It is still being written, or it was cut short. Nothing "
             "was written.";
    case WriteStatus::UncountedAudio:
      return "The recording is unfinished: the file holds more audio than its header declares "
             "(its recorder stopped before it wrote the header's sizes). Nothing was written.";
    case WriteStatus::CommentTooLong:
      return "The cart information is too long: its stored text would pass 1 MiB. Nothing was "
             "written.";
    case WriteStatus::ChangedByOther:
      return "Another program changed the wave file during the save. The save was undone and "
             "what the other program added was kept; check the file before it is played.";
    case WriteStatus::TooLarge:
      return "The wave file would grow beyond 4 GiB, the largest size a wave file can declare. "
             "Nothing was written.";
    case WriteStatus::Ds64Damaged:
      return "The RF64 wave file is damaged: its ds64 chunk, which holds its sizes, is missing, "
             "too short, or does not agree with the file. Nothing was written.";
    case WriteStatus::Ambiguous:
      return "The wave file's chunk headers are damaged: after a save its audio could no longer "
             "be found where it is. Nothing was written.";
    case WriteStatus::ReadFailed:
      return "The wave file could not be read. Nothing was written.";
    case WriteStatus::WriteFailed:
      return "Writing to the wave file failed (is the disk full?). The file was restored as it "
             "was.";
    case WriteStatus::VerifyFailed:
      return "The wave file did not read back as written. The file was restored as it was.";
    // The only message that tells the operator the file may be damaged, since this status alone
    // means the old bytes were not put back.
    case WriteStatus::RestoreFailed:
      return "Writing to the wave file failed and its old contents could not be restored. The "
             "file may be damaged: keep a copy of it and check it before it is played.";
  }
  // Reached only by an out-of-range WriteStatus value, never by any named status.
  return "Unknown error.";
}

}  // namespace spotcard::wave
