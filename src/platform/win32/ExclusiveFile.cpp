#include "platform/ExclusiveFile.h"

#include <algorithm>

#include "platform/win32/Wide.h"

namespace spotcard::platform {
namespace {

// One synchronous handle; every read and write names its own position.
class Win32WaveFile final : public wave::WaveFile {
 public:
  explicit Win32WaveFile(HANDLE handle) : handle_(handle) {}
  Win32WaveFile(const Win32WaveFile&) = delete;
  Win32WaveFile& operator=(const Win32WaveFile&) = delete;

  std::int64_t Size() override {
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_.get(), &size) ? static_cast<std::int64_t>(size.QuadPart) : -1;
  }

  std::int64_t ReadAt(std::uint64_t offset, char* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      OVERLAPPED at = At(offset + done);
      DWORD n = 0;
      if (!ReadFile(handle_.get(), out + done, Chunk(count - done), &n, &at)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        return -1;
      }
      if (n == 0) break;
      done += n;
    }
    return static_cast<std::int64_t>(done);
  }

  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      OVERLAPPED at = At(offset + done);
      DWORD n = 0;
      if (!WriteFile(handle_.get(), bytes.data() + done, Chunk(bytes.size() - done), &n, &at) ||
          n == 0)
        return false;
      done += n;
    }
    return true;
  }

  bool Truncate(std::uint64_t length) override {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    return SetFileInformationByHandle(handle_.get(), FileEndOfFileInfo, &end, sizeof end) != 0;
  }

  // Writes the file's data and its directory entry through the system's
  // caches to the device.
  bool Sync() override { return FlushFileBuffers(handle_.get()) != 0; }

 private:
  static OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
  }
  static DWORD Chunk(std::size_t left) {
    return static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
  }

  Handle handle_;
};

// What the directory entry says before anything is opened: a folder, or a
// file marked read-only, which the system refuses to write even to its
// owner.
OpenStatus EntryStatus(const std::wstring& path) {
  if (path.empty()) return OpenStatus::NotFound;  // not UTF-8: names no file
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Nobody may even look: the open below says what it means.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ? OpenStatus::Opened
                                                                              : FromLastError(error);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return OpenStatus::NotAFile;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return OpenStatus::AccessDenied;
  return OpenStatus::Opened;
}

// A disk file, not a device that answers to a file's name ("CON", "NUL",
// a pipe).
bool IsDiskFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

// No sharing at all: the kernel refuses the open while any other handle to
// the file is open, in any mode, or a mapping of it remains, and keeps every
// other opener out until the handle is closed. That is the whole answer to
// "does another program hold it": no scan, and nothing left unknown.
ExclusiveOpen OpenExclusive(const std::string& path) {
  const std::wstring wide = Widen(path);
  if (const OpenStatus entry = EntryStatus(wide); entry != OpenStatus::Opened) return {entry, nullptr};
  Handle handle(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) return {FromLastError(GetLastError()), nullptr};
  if (!IsDiskFile(handle.get())) return {OpenStatus::NotAFile, nullptr};
  return {OpenStatus::Opened, std::make_unique<Win32WaveFile>(handle.release())};
}

OpenStatus WriteAccess(const std::string& path) {
  const std::wstring wide = Widen(path);
  if (const OpenStatus entry = EntryStatus(wide); entry != OpenStatus::Opened) return entry;
  // Asks for write access while sharing everything, so that a program that
  // holds the file is not disturbed; only the permission is in question.
  Handle handle(CreateFileW(wide.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.valid()) {
    const OpenStatus status = FromLastError(GetLastError());
    // Held without sharing by another program: that says nothing about
    // whether we may write it.
    return status == OpenStatus::HeldByOther ? OpenStatus::Opened : status;
  }
  return IsDiskFile(handle.get()) ? OpenStatus::Opened : OpenStatus::NotAFile;
}

OpenStatus TestExclusive(const std::string& path) { return OpenExclusive(path).status; }

}  // namespace spotcard::platform
