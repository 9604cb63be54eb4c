#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "wave/Riff.h"
#include "wave/WaveFile.h"

namespace spotcard::wave {

// Bytes in memory.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const override;

 private:
  std::string_view bytes_;
};

// A file opened read-only through the standard library, positions in 64
// bits on every platform; closed on destruction.
class StdioSource final : public ByteSource {
 public:
  // Null when `path` cannot be opened as a regular readable file.
  static std::unique_ptr<StdioSource> Open(const std::string& path);
  std::uint64_t Size() const override { return size_; }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const override;

 private:
  StdioSource(std::ifstream file, std::uint64_t size) : file_(std::move(file)), size_(size) {}
  mutable std::ifstream file_;
  std::uint64_t size_;
};

// The bytes of an open WaveFile, its size taken once at construction.
class WaveFileSource final : public ByteSource {
 public:
  explicit WaveFileSource(WaveFile& file);
  bool valid() const { return size_ >= 0; }
  std::uint64_t Size() const override { return size_ < 0 ? 0 : static_cast<std::uint64_t>(size_); }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const override;

 private:
  WaveFile& file_;
  std::int64_t size_;
};

}  // namespace spotcard::wave
