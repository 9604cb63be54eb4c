#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace spotcard::platform {

// Keeps two saves of this program, in any process, from running at once in
// the same folder: the second waits until the first has written, then
// samples the sizes and reads the records as the first left them. Without
// it, the second save would see the first one's write as a recording still
// growing, or write over it. Held from the first size sample to the end of
// the last write; released when it goes. Only this program takes it, so a
// recorder is never kept waiting.
class SaveLock {
 public:
  // Locks the folders of `paths` in one fixed order, waiting for each up to
  // `patience`; a folder that cannot be locked in time is passed over (the
  // exclusive open still protects every file).
  SaveLock(const std::vector<std::string>& paths, std::chrono::milliseconds patience);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  // The system's handles of the locks held (descriptors, or mutex handles).
  std::vector<std::intptr_t> m_folders;
};

}  // namespace spotcard::platform
