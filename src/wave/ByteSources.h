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
// bits on every platform; closed on destruction. Reads go through a few
// aligned blocks kept in memory: a walk over chunk headers asks for many
// small pieces that mostly share a block, so a whole library is read at the
// speed of its blocks, not of its headers.
class StdioSource final : public ByteSource {
 public:
  // Null when `path` cannot be opened as a regular readable file.
  static std::unique_ptr<StdioSource> Open(const std::string& path);
  std::uint64_t Size() const override { return size_; }
  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) const override;

 private:
  static constexpr std::size_t kBlock = 16 << 10;
  static constexpr std::size_t kBlocks = 4;
  struct Block {
    std::uint64_t start = UINT64_MAX;
    std::string bytes;
  };

  StdioSource(std::unique_ptr<std::ifstream> file, std::uint64_t size)
      : file_(std::move(file)), size_(size) {}
  std::int64_t ReadDirect(std::uint64_t offset, char* out, std::size_t count) const;
  const Block* BlockAt(std::uint64_t start) const;

  std::unique_ptr<std::ifstream> file_;
  std::uint64_t size_;
  mutable Block blocks_[kBlocks];
  mutable std::size_t nextVictim_ = 0;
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
