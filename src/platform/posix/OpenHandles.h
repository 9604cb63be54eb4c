#pragma once

#include <sys/types.h>

namespace spotcard::platform {

// True when a process other than this one has the file (device, inode) open,
// as far as this user may see the processes of the machine.
bool OtherProcessHasOpen(dev_t device, ino_t inode);

}  // namespace spotcard::platform
