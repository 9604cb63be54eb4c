/*
 * Keeps a save's undo record in a journal file beside the recording: FileUndoLog stores it at
 * Begin and deletes it at End. Recovery decodes it, checks the recording's front hash, applies the
 * undo, and only then removes the journal.
 */
#include "platform/SaveJournal.h"

#include <optional>

#include "platform/ExclusiveFile.h"
#include "platform/JournalFile.h"

namespace spotcard::platform {

FileUndoLog::FileUndoLog(std::string recording) : m_journal(JournalPath(recording)) {}

bool FileUndoLog::Begin(const wave::UndoRecord& record) {
  m_failure = journal::Create(m_journal, wave::EncodeUndoRecord(record));
  return m_failure.empty();
}

void FileUndoLog::End() { journal::Remove(m_journal); }

Recovery RecoverInterruptedSave(const std::string& recording, wave::WaveFile& held) {
  const std::string path = JournalPath(recording);
  const std::optional<std::string> bytes = journal::Read(path);
  if (!bytes) return Recovery::None;
  const std::optional<wave::UndoRecord> record = wave::DecodeUndoRecord(*bytes);
  if (!record) {
    journal::Remove(path);  // cut off while written: the save had not begun
    return Recovery::DiscardedTorn;
  }
  const std::optional<std::uint64_t> front =
      wave::FrontHash(held, record->frontLength, record->regions);
  // A hash that cannot be computed does not discard the journal; the undo is still applied.
  if (front && *front != record->frontHash) {
    journal::Remove(path);  // the recording was replaced since
    return Recovery::DiscardedStale;
  }
  // On failure the journal stays, so a later call can retry.
  if (!wave::ApplyUndo(held, *record)) return Recovery::Failed;
  journal::Remove(path);
  return Recovery::Recovered;
}

Recovery RecoverInterruptedSave(const std::string& recording) {
  if (!journal::Exists(JournalPath(recording))) return Recovery::None;
  ExclusiveOpen opened = OpenExclusive(recording);
  if (opened.status == OpenStatus::NotFound) return Recovery::None;
  // Any other open status is reported as Held, and the journal is left untouched.
  if (opened.status != OpenStatus::Opened) return Recovery::Held;
  return RecoverInterruptedSave(recording, *opened.file);
}

Recovery JournalState(const std::string& recording) {
  const std::optional<std::string> bytes = journal::Read(JournalPath(recording));
  if (!bytes) return Recovery::None;
  // Decoding alone decides the answer; nothing is applied or removed.
  return wave::DecodeUndoRecord(*bytes) ? Recovery::Recovered : Recovery::DiscardedTorn;
}

}  // namespace spotcard::platform
