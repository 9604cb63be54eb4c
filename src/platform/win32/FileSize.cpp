#include "platform/FileSize.h"

#include "platform/win32/Wide.h"

namespace spotcard::platform {

// The size from a handle that asks only to read attributes: such an open
// takes no part in sharing, so it works while a recorder holds the file
// without sharing, and it sees the size the file has now. The directory
// entry's size, which a listing shows, can lag behind a file that another
// handle is still writing; it serves only where the open is refused.
std::int32_t FileSize32(const std::string& path) {
  const std::wstring wide = Widen(path);
  if (wide.empty()) return 0;
  Handle file(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (file.valid() && GetFileType(file.get()) == FILE_TYPE_DISK && GetFileSizeEx(file.get(), &size))
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(size.QuadPart & 0xFFFFFFFF));
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return 0;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
  return static_cast<std::int32_t>(data.nFileSizeLow);
}

}  // namespace spotcard::platform
