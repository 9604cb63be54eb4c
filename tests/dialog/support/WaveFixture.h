#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "cartinfo/CartInfo.h"

namespace spotcard::testing {

// A small RIFF WAVE file in bytes: "fmt " (8 kHz, 8 bit, mono), a data
// chunk of `dataBytes` silent samples and, when `comment` is given, a
// LIST/INFO/ICMT chunk behind the data.
std::string WaveBytes(std::string_view comment = {}, std::size_t dataBytes = 16);
// The same with the tag block of `info` as its comment.
std::string WaveBytesWith(const cartinfo::CartInfo& info);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);
void AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// A fresh folder, removed with everything in it when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::string operator/(std::string_view name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// Keeps a file open in another process (read-only) until destroyed, as a
// recorder or a player does.
class FileHolder {
 public:
  explicit FileHolder(const std::string& path);
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;
  void Release();

 private:
  int m_pid = -1;
  int m_release = -1;  // write end: closing it ends the child
};

}  // namespace spotcard::testing
