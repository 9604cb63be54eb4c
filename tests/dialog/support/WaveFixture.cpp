/*
 * Builds small RIFF wave files in memory and reads, writes and appends files as raw bytes for the
 * form tests. It also provides a temporary folder made by mkdtemp and removed with its contents on
 * destruction, and FileHolder, which forks a child that keeps a file open. The parent and child
 * coordinate over two pipes: the constructor blocks until the child reports whether its open
 * succeeded, and Release closes the parent's write end so the child exits, then reaps it.
 */
#include "support/WaveFixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "cartinfo/TagBlock.h"

namespace spotcard::testing {
namespace {

// Writes least significant byte first, so 0x12345678 becomes the bytes 78 56 34 12, the order RIFF
// sizes and fields use.
void Put32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}
std::string Chunk(std::string_view id, std::string_view body) {
  std::string out(id);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  // An odd-sized body gets one pad byte that its size field does not count; a 3-byte body yields 4
  // + 4 + 3 + 1 = 12 bytes.
  if (body.size() % 2) out.push_back('\0');
  return out;
}

}  // namespace

std::string WaveBytes(std::string_view comment, std::size_t dataBytes) {
  std::string fmt;
  Put16(fmt, 1);      // PCM
  Put16(fmt, 1);      // mono
  Put32(fmt, 8000);   // samples per second
  // Byte rate is sample rate times block align: 8000 × 1 = 8000.
  Put32(fmt, 8000);   // bytes per second
  Put16(fmt, 1);      // block align
  Put16(fmt, 8);      // bits per sample
  // 0x80 is the midpoint of unsigned 8-bit PCM, so the data is silence.
  std::string body = "WAVE" + Chunk("fmt ", fmt) + Chunk("data", std::string(dataBytes, '\x80'));
  if (!comment.empty()) body += Chunk("LIST", "INFO" + Chunk("ICMT", comment));
  // The RIFF size covers everything after it, starting with the "WAVE" type.
  return Chunk("RIFF", body);
}

std::string WaveBytesWith(const cartinfo::CartInfo& info) { return WaveBytes(cartinfo::BuildTagBlock(info)); }

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "spotcard-form-XXXXXX").string();
  // mkdtemp rewrites the trailing X's inside the buffer, so the created name is read back from
  // pattern afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  // The error_code overload keeps the destructor from throwing if the folder is already gone.
  std::filesystem::remove_all(m_path, error);
}

FileHolder::FileHolder(const std::string& path) {
  int release[2];
  int ready[2];
  if (pipe(release) != 0 || pipe(ready) != 0) throw std::runtime_error("pipe failed");
  m_pid = fork();
  if (m_pid == 0) {
    // The child: only async-signal-safe calls from here on.
    close(release[1]);
    close(ready[0]);
    const int fd = open(path.c_str(), O_RDONLY);
    const char ok = fd >= 0 ? '1' : '0';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    char byte;
    // Read returns 0 only once every write end is closed, so the child waits here with the file
    // open until the parent's Release, or until the parent dies.
    while (read(release[0], &byte, 1) > 0) {
    }
    _exit(0);
  }
  close(release[0]);
  // The parent must close its copy of ready's write end; otherwise a child that dies before
  // answering would leave this read blocked instead of returning 0.
  close(ready[1]);
  m_release = release[1];
  char ok = '0';
  const bool answered = read(ready[0], &ok, 1) == 1;
  close(ready[0]);
  if (!answered || ok != '1') throw std::runtime_error("the holder could not open " + path);
}

FileHolder::~FileHolder() { Release(); }

// Both fields are reset to -1, so a second call, such as the destructor running after an explicit
// Release, does nothing.
void FileHolder::Release() {
  if (m_release >= 0) close(m_release);
  m_release = -1;
  if (m_pid > 0) waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}

}  // namespace spotcard::testing
