#pragma once

#include <optional>
#include <string>

#include "wave/WaveFile.h"

namespace spotcard::wave {

// A WaveFile over a byte string, for tests and fuzzing. It can be told to
// fail the n-th write, truncate or sync, to exercise every fault path.
class MemoryWaveFile final : public WaveFile {
 public:
  explicit MemoryWaveFile(std::string bytes) : bytes_(std::move(bytes)) {}

  std::int64_t Size() override;
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override;
  [[nodiscard]] bool WriteAt(std::uint64_t offset, std::string_view bytes) override;
  [[nodiscard]] bool Truncate(std::uint64_t length) override;
  [[nodiscard]] bool Sync() override;

  const std::string& bytes() const { return bytes_; }

  // Fail the operation with this 0-based index among writes, truncates and
  // syncs (counted together); a failing write may leave part of its bytes.
  void FailOperation(int index) { failAt_ = index; }
  int operations() const { return operations_; }

 private:
  bool NextOperationFails();

  std::string bytes_;
  std::optional<int> failAt_;
  int operations_ = 0;
};

}  // namespace spotcard::wave
