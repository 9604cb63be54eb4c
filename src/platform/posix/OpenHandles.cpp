#include "platform/posix/OpenHandles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>

namespace spotcard::platform {
namespace {

bool IsNumber(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name)
    if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
  return true;
}

bool FolderHasHandleTo(const std::string& fdFolder, dev_t device, ino_t inode) {
  DIR* dir = opendir(fdFolder.c_str());
  if (dir == nullptr) return false;  // gone, or another user's process
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    if (!IsNumber(entry->d_name)) continue;
    struct stat target {};
    if (stat((fdFolder + "/" + entry->d_name).c_str(), &target) == 0 &&
        target.st_dev == device && target.st_ino == inode) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

bool OtherProcessHasOpen(dev_t device, ino_t inode) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return false;
  const std::string self = std::to_string(getpid());
  bool found = false;
  while (const dirent* entry = readdir(proc)) {
    if (!IsNumber(entry->d_name) || self == entry->d_name) continue;
    if (FolderHasHandleTo(std::string("/proc/") + entry->d_name + "/fd", device, inode)) {
      found = true;
      break;
    }
  }
  closedir(proc);
  return found;
}

}  // namespace spotcard::platform
