#pragma once

#include <string>

#include "wave/UndoRecord.h"
#include "wave/WaveFile.h"

namespace spotcard::platform {

// Where the journal of a save of `recording` is kept: a hidden file beside
// it (".take1.wav.spotcard-undo"), which a playout system looking for
// "*.wav" never sees.
std::string JournalPath(const std::string& recording);

// The journal of one save, in its file. Begin writes it and flushes it and
// its folder to the disk before the save changes a byte; End deletes it once
// the recording is on the disk.
class FileUndoLog final : public wave::UndoLog {
 public:
  explicit FileUndoLog(std::string recording);
  bool Begin(const wave::UndoRecord& record) override;
  void End() override;
  // Why Begin could not store the journal (a folder we may not write, a
  // full disk); empty when it did.
  const std::string& failure() const { return m_failure; }

 private:
  std::string m_journal;
  std::string m_failure;
};

enum class Recovery {
  None,         // no journal: the last save ended
  Recovered,    // a save was cut off; the old bytes are back and flushed
  DiscardedTorn,   // a journal cut off while it was written: the recording was
                   // never touched; the journal is gone
  DiscardedStale,  // a journal of another recording of that name; gone
  Held,         // a save was cut off, but another program holds the file now
  Failed,       // a save was cut off and the old bytes could not be put back
};

// The one sentence that tells the operator a cut-off save was undone.
inline constexpr const char* kRecoveredMessage =
    "The last save of this recording was interrupted; it was put back as it was before that "
    "save.";

// Looks for the journal of an interrupted save of `recording` and puts the
// old bytes back, holding the file exclusively for it. Changes the file.
Recovery RecoverInterruptedSave(const std::string& recording);

// The same for a recording already held exclusively through `held`.
Recovery RecoverInterruptedSave(const std::string& recording, wave::WaveFile& held);

// What the journal beside `recording` holds, without changing anything:
// None, Recovered (a complete journal: a save was cut off) or DiscardedTorn.
Recovery JournalState(const std::string& recording);

}  // namespace spotcard::platform
