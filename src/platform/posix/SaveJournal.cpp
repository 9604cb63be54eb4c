/*
 * Guards a save with an undo record kept in a journal file beside the recording.
 * FileUndoLog::Begin writes and flushes the encoded record before the save changes the file, and
 * End removes it afterwards. On a later open, RecoverInterruptedSave reads any left-over journal.
 * It discards the journal when the record is torn or the recording's front no longer hashes to the
 * stored value; otherwise it applies the undo to the held file, then removes the journal. The
 * path-only overload first opens the recording exclusively.
 */
#include "platform/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/ExclusiveFile.h"

#include "platform/posix/FolderOf.h"

namespace spotcard::platform {
namespace {

// A new or deleted directory entry is durable only once its folder is.
bool SyncFolder(const std::string& path) {
  const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The journal's bytes; nullopt when there is none.
std::optional<std::string> ReadJournal(const std::string& journal) {
  const int fd = open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

void Remove(const std::string& journal) {
  if (unlink(journal.c_str()) == 0) SyncFolder(journal);
}

}  // namespace

// Keeps everything up to and including the last "/": "a/take.wav" gives
// "a/.take.wav.spotcard-undo".
std::string JournalPath(const std::string& recording) {
  const std::size_t slash = recording.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : recording.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? recording : recording.substr(slash + 1);
  return folder + "." + name + ".spotcard-undo";
}

FileUndoLog::FileUndoLog(std::string recording) : m_journal(JournalPath(recording)) {}

// Returns false with m_failure set to the system's error text. A journal this call created is
// removed again, so a false result leaves none behind.
bool FileUndoLog::Begin(const wave::UndoRecord& record) {
  // Never over an existing journal: that one may still be needed.
  const int fd = open(m_journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    m_failure = std::strerror(errno);
    return false;
  }
  const bool stored = WriteAll(fd, wave::EncodeUndoRecord(record)) && fsync(fd) == 0;
  // errno is saved before close. If writing succeeded, the error from close or the folder flush is
  // reported instead.
  const int error = errno;
  if (close(fd) != 0 || !stored || !SyncFolder(m_journal)) {
    m_failure = std::strerror(stored ? errno : error);
    Remove(m_journal);
    return false;
  }
  return true;
}

void FileUndoLog::End() { Remove(m_journal); }

Recovery RecoverInterruptedSave(const std::string& recording, wave::WaveFile& held) {
  const std::string journal = JournalPath(recording);
  const std::optional<std::string> bytes = ReadJournal(journal);
  if (!bytes) return Recovery::None;
  const std::optional<wave::UndoRecord> record = wave::DecodeUndoRecord(*bytes);
  if (!record) {
    Remove(journal);  // cut off while written: the save had not begun
    return Recovery::DiscardedTorn;
  }
  // When FrontHash gives no value, the comparison is skipped and the undo is still applied.
  const std::optional<std::uint64_t> front =
      wave::FrontHash(held, record->frontLength, record->regions);
  if (front && *front != record->frontHash) {
    Remove(journal);  // the recording was replaced since
    return Recovery::DiscardedStale;
  }
  // A failed undo keeps the journal, so a later call can try again.
  if (!wave::ApplyUndo(held, *record)) return Recovery::Failed;
  Remove(journal);
  return Recovery::Recovered;
}

Recovery RecoverInterruptedSave(const std::string& recording) {
  struct stat st {};
  // lstat comes first, so the recording is opened only when a journal entry exists.
  if (lstat(JournalPath(recording).c_str(), &st) != 0) return Recovery::None;
  ExclusiveOpen opened = OpenExclusive(recording);
  if (opened.status == OpenStatus::NotFound) return Recovery::None;
  // Any status other than NotFound or Opened defers recovery and reports Held.
  if (opened.status != OpenStatus::Opened) return Recovery::Held;
  return RecoverInterruptedSave(recording, *opened.file);
}

Recovery JournalState(const std::string& recording) {
  const std::optional<std::string> bytes = ReadJournal(JournalPath(recording));
  if (!bytes) return Recovery::None;
  // Changes nothing: a decodable record reports Recovered, and an undecodable one reports
  // DiscardedTorn.
  return wave::DecodeUndoRecord(*bytes) ? Recovery::Recovered : Recovery::DiscardedTorn;
}

}  // namespace spotcard::platform
