#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace spotcard::wave {

// Random access to the bytes of one open file. The comment writer works
// through this so that the platform decides how a file is opened and locked,
// and tests and fuzzers can hand it memory or inject faults.
class WaveFile {
 public:
  virtual ~WaveFile() = default;
  // Current length in bytes, or -1 when it cannot be read.
  virtual std::int64_t Size() = 0;
  // Reads up to `count` bytes at `offset` into `out`; returns the bytes read
  // (fewer at the end of the file) or -1 on an error.
  virtual std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) = 0;
  // Writes all of `bytes` at `offset`; false when not all were written.
  [[nodiscard]] virtual bool WriteAt(std::uint64_t offset, std::string_view bytes) = 0;
  // Makes the file `length` bytes long.
  [[nodiscard]] virtual bool Truncate(std::uint64_t length) = 0;
  // Flushes what was written to the storage device.
  [[nodiscard]] virtual bool Sync() = 0;
};

}  // namespace spotcard::wave
