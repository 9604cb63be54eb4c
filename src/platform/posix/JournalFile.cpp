/*
 * Keeps an undo journal beside a recording under a dot name. Create makes the journal with an
 * exclusive create, writes it whole and flushes both the file and its folder, and deletes it again
 * if any of that fails. Read returns its bytes, Exists tests for the entry, and Remove deletes it
 * and flushes the folder.
 */
#include "platform/JournalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileName.h"
#include "platform/SaveJournal.h"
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

}  // namespace

// "/spots/take.wav" gives "/spots/.take.wav.spotcard-undo", and a bare "take.wav" gives
// ".take.wav.spotcard-undo".
std::string JournalPath(const std::string& recording) {
  const std::string name = FileNameOf(recording);
  return recording.substr(0, recording.size() - name.size()) + "." + name + ".spotcard-undo";
}

namespace journal {

// Returns an empty string on success, or else the system's error text. O_EXCL makes it fail when a
// journal already exists, and O_NOFOLLOW makes it fail when the name is a symbolic link.
std::string Create(const std::string& journal, const std::string& bytes) {
  const int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::strerror(errno);
  const bool stored = WriteAll(fd, bytes) && fsync(fd) == 0;
  // errno is saved before close can change it. If writing succeeded, the error reported comes from
  // close or the folder flush instead.
  const int error = errno;
  if (close(fd) != 0 || !stored || !SyncFolder(journal)) {
    const std::string failure = std::strerror(stored ? errno : error);
    Remove(journal);
    return failure;
  }
  return {};
}

std::optional<std::string> Read(const std::string& journal) {
  const int fd = open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Any error other than EINTR ends the loop as end of file does, so the bytes read up to then
    // are returned.
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

bool Exists(const std::string& journal) {
  struct stat st {};
  // Uses lstat, so a symbolic link in the journal's place counts as present.
  return lstat(journal.c_str(), &st) == 0;
}

void Remove(const std::string& journal) {
  if (unlink(journal.c_str()) == 0) SyncFolder(journal);
}

}  // namespace journal
}  // namespace spotcard::platform
