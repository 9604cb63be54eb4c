#pragma once

#include <sys/types.h>

namespace spotcard::platform {

enum class ScanResult {
  NoneFound,   // every other process was read, and none has the file
  Found,       // another process has the file open, or mapped into its memory
  Incomplete,  // none found, but some process could not be read (another
               // user's, without the right to look): the answer is unknown
};

// Looks through every other process's open descriptors and memory mappings
// for the file (device, inode). Costs time in proportion to the descriptors
// open on the machine; the write lease is the way that does not.
ScanResult ScanOtherProcesses(dev_t device, ino_t inode);

}  // namespace spotcard::platform
