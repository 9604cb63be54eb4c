/*
 * Serialises saves per folder using flock on directory descriptors, held for the object's
 * lifetime. The constructor opens each path's folder, drops repeats of the same device and inode,
 * sorts them, and locks them in turn. A folder that cannot be opened, or cannot be locked within
 * patience, is skipped, and the save goes on without it.
 */
#include "platform/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "platform/posix/FolderOf.h"

namespace spotcard::platform {
namespace {

// Polls a non-blocking lock every 10 ms until the deadline. A patience of zero gives exactly one
// try, and errors other than EWOULDBLOCK and EINTR fail at once.
bool LockWithin(int fd, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

SaveLock::SaveLock(const std::vector<std::string>& paths, std::chrono::milliseconds patience) {
  // Each folder once, in the order of (device, inode), so that two saves
  // over overlapping folders can never wait on each other in a circle.
  std::vector<std::pair<std::pair<dev_t, ino_t>, int>> folders;
  for (const std::string& path : paths) {
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) continue;
    if (fstat(fd, &st) != 0 ||
        std::any_of(folders.begin(), folders.end(),
                    [&](const auto& f) { return f.first == std::make_pair(st.st_dev, st.st_ino); })) {
      close(fd);
      continue;
    }
    folders.push_back({{st.st_dev, st.st_ino}, fd});
  }
  std::sort(folders.begin(), folders.end());
  for (const auto& [id, fd] : folders) {
    if (LockWithin(fd, patience))
      m_folders.push_back(fd);
    else
      close(fd);
  }
}

SaveLock::~SaveLock() {
  for (const std::intptr_t fd : m_folders) close(static_cast<int>(fd));  // releases the lock
}

}  // namespace spotcard::platform
