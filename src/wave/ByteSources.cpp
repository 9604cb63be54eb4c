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
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return nullptr;
  return std::unique_ptr<StdioSource>(new StdioSource(std::move(file), size));
}

std::int64_t StdioSource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (offset >= size_) return 0;
  count = std::min<std::uint64_t>(count, size_ - offset);
  file_.clear();  // an earlier read may have met the end
  if (!file_.seekg(static_cast<std::streamoff>(offset))) return -1;
  file_.read(out, static_cast<std::streamsize>(count));
  if (file_.bad()) return -1;
  return static_cast<std::int64_t>(file_.gcount());
}

WaveFileSource::WaveFileSource(WaveFile& file) : file_(file), size_(file.Size()) {}

std::int64_t WaveFileSource::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  if (size_ < 0) return -1;
  return file_.ReadAt(offset, out, count);
}

}  // namespace spotcard::wave
