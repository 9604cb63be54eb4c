/*
 * Provides readers of bytes by offset: one over a view in memory, one over a file on disk with a
 * small block cache, and one that passes reads to an open WaveFile. Each returns the count of
 * bytes read, or 0 at or past the end; the file-backed ones return -1 when the underlying read
 * fails.
 */
#include "wave/ByteSources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "wave/Utf8Path.h"

namespace spotcard::wave {

std::int64_t MemorySource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (offset >= bytes_.size()) return 0;
  // A read that reaches past the end is shortened: with 10 bytes held, offset 8 and count 5 give
  // 2.
  const std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - offset);
  std::memcpy(out, bytes_.data() + offset, n);
  return static_cast<std::int64_t>(n);
}

std::unique_ptr<StdioSource> StdioSource::Open(const std::string& path) {
  const std::filesystem::path name = PathFromUtf8(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return nullptr;  // a folder opens too
  auto file = std::make_unique<std::ifstream>();
  file->rdbuf()->pubsetbuf(nullptr, 0);  // the blocks are the buffer
  file->open(name, std::ios::binary);
  // Seeking to the end and reading the position gives the size, taken once here; every later read
  // is clamped to it.
  if (!*file || !file->seekg(0, std::ios::end)) return nullptr;
  const std::streamoff size = file->tellg();
  if (size < 0) return nullptr;
  return std::unique_ptr<StdioSource>(new StdioSource(std::move(file), static_cast<std::uint64_t>(size)));
}

std::int64_t StdioSource::ReadDirect(std::uint64_t offset, char* out, std::size_t count) const {
  file_->clear();  // an earlier read may have met the end
  if (!file_->seekg(static_cast<std::streamoff>(offset))) return -1;
  file_->read(out, static_cast<std::streamsize>(count));
  // A short read at the end of the file sets fail and eof but not bad, so only bad counts as an
  // error; gcount gives the bytes actually read.
  if (file_->bad()) return -1;
  return static_cast<std::int64_t>(file_->gcount());
}

const StdioSource::Block* StdioSource::BlockAt(std::uint64_t start) const {
  for (const Block& block : blocks_)
    if (block.start == start) return &block;
  // A miss refills the blocks in turn, round robin, without regard to which were used lately.
  Block& block = blocks_[nextVictim_];
  nextVictim_ = (nextVictim_ + 1) % kBlocks;
  // The block is marked empty before the read, so a failed read cannot leave it looking like a
  // cached copy of `start`.
  block.start = UINT64_MAX;
  block.bytes.resize(std::min<std::uint64_t>(kBlock, size_ - start));
  const std::int64_t n = ReadDirect(start, block.bytes.data(), block.bytes.size());
  if (n < 0) return nullptr;
  block.bytes.resize(static_cast<std::size_t>(n));
  block.start = start;
  return &block;
}

std::int64_t StdioSource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (offset >= size_) return 0;
  count = std::min<std::uint64_t>(count, size_ - offset);
  if (count > kBlock) return ReadDirect(offset, out, count);
  std::size_t done = 0;
  while (done < count) {
    const std::uint64_t at = offset + done;
    // Each pass copies from the aligned block that holds `at`. Offset 16380 with count 10 takes 4
    // bytes from the block at 0 and 6 from the block at 16384.
    const Block* block = BlockAt(at - at % kBlock);
    if (block == nullptr) return -1;
    const std::uint64_t within = at - block->start;
    if (within >= block->bytes.size()) break;  // the file ended early
    const std::size_t n = std::min<std::uint64_t>(count - done, block->bytes.size() - within);
    std::memcpy(out + done, block->bytes.data() + within, n);
    done += n;
  }
  return static_cast<std::int64_t>(done);
}

WaveFileSource::WaveFileSource(WaveFile& file) : file_(file), size_(file.Size()) {}

std::int64_t WaveFileSource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (size_ < 0) return -1;
  return file_.ReadAt(offset, out, count);
}

}  // namespace spotcard::wave
