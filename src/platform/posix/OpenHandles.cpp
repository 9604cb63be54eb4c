/*
 * Answers whether any other process has a file, named by device and inode, open or mapped, by
 * walking /proc. For each numeric entry except our own pid, the fd folder is checked first, and
 * the maps file only when no descriptor matched. The first match ends the walk with Found. A
 * process that could not be read turns an otherwise empty answer into Incomplete, while a process
 * that ended meanwhile counts as having nothing.
 */
#include "platform/posix/OpenHandles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

namespace spotcard::platform {
namespace {

// Only all-digit names are processes or descriptors, which skips ".", ".." and "self". An empty
// name is rejected.
bool IsNumber(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name)
    if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
  return true;
}

// A process that ended meanwhile has nothing open; one we may not look into
// leaves the answer open.
ScanResult Unreadable(int error) {
  return error == ENOENT || error == ESRCH ? ScanResult::NoneFound : ScanResult::Incomplete;
}

ScanResult ScanDescriptors(const std::string& process, dev_t device, ino_t inode) {
  const std::string folder = process + "/fd";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return Unreadable(errno);
  ScanResult result = ScanResult::NoneFound;
  while (const dirent* entry = readdir(dir)) {
    if (!IsNumber(entry->d_name)) continue;
    struct stat target {};
    // stat follows the descriptor's link to the open file itself. A descriptor closed meanwhile
    // fails stat and is passed over.
    if (stat((folder + "/" + entry->d_name).c_str(), &target) == 0 &&
        target.st_dev == device && target.st_ino == inode) {
      result = ScanResult::Found;
      break;
    }
  }
  closedir(dir);
  return result;
}

// A mapping keeps the file in use after its descriptor is closed; cutting
// the file under it would kill that process.
ScanResult ScanMappings(const std::string& process, dev_t device, ino_t inode) {
  std::FILE* maps = std::fopen((process + "/maps").c_str(), "re");
  if (maps == nullptr) return Unreadable(errno);
  ScanResult result = ScanResult::NoneFound;
  char line[4096];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned major = 0, minor = 0;
    unsigned long long node = 0;
    // Skips address, permissions and offset, then reads the device as hex major:minor and the
    // inode in decimal: "08:01 131090" gives major 8, minor 1, inode 131090.
    if (std::sscanf(line, "%*s %*s %*s %x:%x %llu", &major, &minor, &node) == 3 &&
        node == static_cast<unsigned long long>(inode) && makedev(major, minor) == device) {
      result = ScanResult::Found;
      break;
    }
  }
  // Another user's maps open, but read empty without the right to look.
  if (result == ScanResult::NoneFound && std::ferror(maps)) result = ScanResult::Incomplete;
  std::fclose(maps);
  return result;
}

}  // namespace

ScanResult ScanOtherProcesses(dev_t device, ino_t inode) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return ScanResult::Incomplete;
  const std::string self = std::to_string(getpid());
  ScanResult result = ScanResult::NoneFound;
  while (const dirent* entry = readdir(proc)) {
    if (!IsNumber(entry->d_name) || self == entry->d_name) continue;
    const std::string process = std::string("/proc/") + entry->d_name;
    ScanResult found = ScanDescriptors(process, device, inode);
    // Mappings are read only when no descriptor matched. Their NoneFound never overrides, so an
    // Incomplete from either side survives unless the other side finds the file.
    if (found != ScanResult::Found) {
      const ScanResult mapped = ScanMappings(process, device, inode);
      if (mapped != ScanResult::NoneFound) found = mapped;
    }
    if (found == ScanResult::Found) {
      closedir(proc);
      return ScanResult::Found;
    }
    if (found == ScanResult::Incomplete) result = ScanResult::Incomplete;
  }
  closedir(proc);
  return result;
}

}  // namespace spotcard::platform
