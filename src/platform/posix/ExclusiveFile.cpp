#include "platform/ExclusiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/OpenHandles.h"

namespace spotcard::platform {
namespace {

class PosixWaveFile final : public wave::WaveFile {
 public:
  explicit PosixWaveFile(int fd) : fd_(fd) {}
  ~PosixWaveFile() override {
    // Release the lease at once, also where a forked child shares the
    // descriptor and would keep it alive past our close.
    fcntl(fd_, F_SETLEASE, F_UNLCK);
    close(fd_);  // also releases the locks
  }
  PosixWaveFile(const PosixWaveFile&) = delete;
  PosixWaveFile& operator=(const PosixWaveFile&) = delete;

  std::int64_t Size() override {
    struct stat st {};
    return fstat(fd_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
  }

  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      const ssize_t n = pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
  }

  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  bool Truncate(std::uint64_t length) override {
    return ftruncate(fd_, static_cast<off_t>(length)) == 0;
  }

  bool Sync() override { return fsync(fd_) == 0; }

 private:
  int fd_;
};

OpenStatus FromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return OpenStatus::NotFound;
    case EISDIR:
      return OpenStatus::NotAFile;
    case EACCES:
    case EPERM:
    case EROFS:
      return OpenStatus::AccessDenied;
    case ETXTBSY:
    case EWOULDBLOCK:  // another save holds the file's lease
      return OpenStatus::HeldByOther;
    default:
      return OpenStatus::Failed;
  }
}

// Takes both kinds of lock, so that programs using either see this one, and
// fails when another process holds either.
bool LockExclusively(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

// What a write lease says about the file's other holders.
enum class Lease {
  Granted,     // nobody else has the file open; until it is released, others wait
  Conflict,    // some other descriptor, in any process, has the file open
  Unavailable  // the kernel grants no lease here (another owner's file, a network
               // file system): only a scan of the processes can tell
};

// Asks the kernel for a write lease on `fd`. The kernel counts every open
// descriptor and mapping of the file, whatever process or user holds it, so
// the answer costs the same however busy the machine is. While the lease is
// held, another process that opens the file waits until we close it (or
// fails at once when it opens without blocking, as a second instance of this
// program does).
Lease TakeWriteLease(int fd) {
  // An opener makes the kernel signal the lease holder, SIGIO by default,
  // whose default action ends the process. The save ends on its own within
  // moments and releases the lease by closing the file; the notice is not needed.
  struct sigaction current {};
  if (sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
    std::signal(SIGIO, SIG_IGN);
  if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) return Lease::Granted;
  return errno == EAGAIN ? Lease::Conflict : Lease::Unavailable;
}

// Opened when nobody else holds the file, as far as can be known for sure.
OpenStatus Exclusivity(int fd, const struct stat& st) {
  if (!LockExclusively(fd)) return OpenStatus::HeldByOther;
  switch (TakeWriteLease(fd)) {
    case Lease::Granted:
      return OpenStatus::Opened;
    case Lease::Conflict:
      return OpenStatus::HeldByOther;
    case Lease::Unavailable:
      break;
  }
  switch (ScanOtherProcesses(st.st_dev, st.st_ino)) {
    case ScanResult::NoneFound:
      return OpenStatus::Opened;
    case ScanResult::Found:
      return OpenStatus::HeldByOther;
    case ScanResult::Incomplete:
      break;
  }
  // Some processes could not be looked into: a recorder among them could be
  // writing this very file.
  return st.st_uid != geteuid() ? OpenStatus::UnknownHoldersOtherOwner : OpenStatus::UnknownHolders;
}

}  // namespace

ExclusiveOpen OpenExclusive(const std::string& path) {
  // A write past a file-size limit must fail with an error the writer can
  // undo, not end the program half way.
  std::signal(SIGXFSZ, SIG_IGN);

  int fd;
  do {
    fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {FromErrno(errno), nullptr};

  struct stat st {};
  OpenStatus status = OpenStatus::Opened;
  if (fstat(fd, &st) != 0)
    status = OpenStatus::Failed;
  else if (!S_ISREG(st.st_mode))
    status = OpenStatus::NotAFile;
  else if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    status = OpenStatus::AccessDenied;  // marked read-only: even the superuser keeps out
  else
    status = Exclusivity(fd, st);
  if (status != OpenStatus::Opened) {
    close(fd);
    return {status, nullptr};
  }
  return {OpenStatus::Opened, std::make_unique<PosixWaveFile>(fd)};
}

OpenStatus WriteAccess(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return OpenStatus::NotAFile;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return OpenStatus::AccessDenied;
  // EROFS on a read-only file system, EACCES without permission.
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return FromErrno(errno);
  return OpenStatus::Opened;
}

OpenStatus TestExclusive(const std::string& path) { return OpenExclusive(path).status; }

}  // namespace spotcard::platform
