#pragma once

#include <memory>
#include <string>

#include "wave/WaveFile.h"

namespace spotcard::platform {

enum class OpenStatus {
  Opened,
  NotFound,      // no such file (nothing is ever created)
  NotAFile,      // a directory or a device
  AccessDenied,  // no write permission
  HeldByOther,   // another process has the file open, in any mode, maps it, or locks it
  // Nobody was seen holding it, but not every process could be looked into
  // (the system grants no lease here and other users' programs cannot be
  // read), so nobody can say the file is free: the file belongs to another
  // user, or it does not. POSIX only: Windows' share modes see every holder.
  UnknownHoldersOtherOwner,
  UnknownHolders,
  Failed,        // any other error of the system
};

struct ExclusiveOpen {
  OpenStatus status = OpenStatus::Failed;
  std::unique_ptr<wave::WaveFile> file;  // set when status is Opened
};

// Opens an existing regular file for reading and writing, exclusively: it
// fails when another process has the file open (in any mode) or holds a lock
// on it. While the returned file is open, nobody else can open it: it holds
// an exclusive lock, and where the system grants one a write lease that makes
// other openers wait until the file is closed. Close it as soon as the work
// is done.
ExclusiveOpen OpenExclusive(const std::string& path);

// Whether a save could open `path` for writing at all, without opening it
// (so nobody is disturbed): Opened, NotFound, NotAFile or AccessDenied (no
// permission, marked read-only, a read-only file system). Says nothing about
// other holders.
OpenStatus WriteAccess(const std::string& path);

// The lock test of a save: can `path` be opened exclusively right now?
// The file is closed again at once.
OpenStatus TestExclusive(const std::string& path);

}  // namespace spotcard::platform
