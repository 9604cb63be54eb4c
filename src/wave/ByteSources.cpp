#include "wave/ByteSources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace spotcard::wave {

std::int64_t MemorySource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (offset >= bytes_.size()) return 0;
  const std::size_t n = std::min<std::uint64_t>(count, bytes_.size() - offset);
  std::memcpy(out, bytes_.data() + offset, n);
  return static_cast<std::int64_t>(n);
}

std::unique_ptr<StdioSource> StdioSource::Open(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;  // a folder opens too
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  if (std::fseek(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return nullptr;
  }
  const long size = std::ftell(file);
  if (size < 0) {
    std::fclose(file);
    return nullptr;
  }
  return std::unique_ptr<StdioSource>(new StdioSource(file, static_cast<std::uint64_t>(size)));
}

StdioSource::~StdioSource() { std::fclose(file_); }

std::int64_t StdioSource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (offset >= size_) return 0;
  count = std::min<std::uint64_t>(count, size_ - offset);
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return -1;
  const std::size_t n = std::fread(out, 1, count, file_);
  if (n < count && std::ferror(file_)) return -1;
  return static_cast<std::int64_t>(n);
}

WaveFileSource::WaveFileSource(WaveFile& file) : file_(file), size_(file.Size()) {}

std::int64_t WaveFileSource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (size_ < 0) return -1;
  return file_.ReadAt(offset, out, count);
}

}  // namespace spotcard::wave
