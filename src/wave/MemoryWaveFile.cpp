/*
 * Keeps a wave file's bytes in a string and counts writes, truncates and syncs, so that a test can
 * make a chosen one of them fail.
 */
#include "wave/MemoryWaveFile.h"

#include <algorithm>
#include <cstring>

namespace spotcard::wave {

// Called only when a failure is set; it both tests and advances the count. So the other methods
// increment operations_ themselves only when no failure is set. With FailOperation(1), the first
// write succeeds and the second operation fails.
bool MemoryWaveFile::NextOperationFails() { return failAt_ && operations_++ == *failAt_; }

std::int64_t MemoryWaveFile::Size() { return static_cast<std::int64_t>(bytes_.size()); }

std::int64_t MemoryWaveFile::ReadAt(std::uint64_t offset, char* out, std::size_t count) {
  if (offset >= bytes_.size()) return 0;
  const std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - offset);
  std::memcpy(out, bytes_.data() + offset, n);
  return static_cast<std::int64_t>(n);
}

bool MemoryWaveFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  if (!failAt_) ++operations_;
  const bool fail = failAt_ && NextOperationFails();
  // A failing write stops half way, as a full disk does.
  const std::size_t n = fail ? bytes.size() / 2 : bytes.size();
  // Writing past the end grows the string and fills any gap with NULs.
  if (offset + n > bytes_.size()) bytes_.resize(offset + n, '\0');
  std::memcpy(bytes_.data() + offset, bytes.data(), n);
  return !fail;
}

bool MemoryWaveFile::Truncate(std::uint64_t length) {
  if (!failAt_) ++operations_;
  if (failAt_ && NextOperationFails()) return false;
  bytes_.resize(length, '\0');
  return true;
}

bool MemoryWaveFile::Sync() {
  if (!failAt_) ++operations_;
  return !(failAt_ && NextOperationFails());
}

}  // namespace spotcard::wave
