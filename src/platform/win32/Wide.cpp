/*
 * Bridges the program's UTF-8 strings and the UTF-16 that the Windows W functions take, finds the
 * folder of a path, and turns GetLastError codes into an OpenStatus or into message text. Widen
 * and Narrow each call the system converter twice: first to learn the length, then to fill a
 * buffer of exactly that size. ErrorText relies on Narrow for its result.
 */
#include "platform/win32/Wide.h"

namespace spotcard::platform {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // MB_ERR_INVALID_CHARS makes an invalid UTF-8 sequence fail the call. Then n is 0 and the path
  // comes back empty rather than with replacement characters.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) {
    // "C:take1.wav" lies in the current folder of drive C.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
  }
  // A root keeps its separator, so the folder still names the root. "C:\take1.wav" has its slash
  // at 2 and gives "C:\", and "\a.wav" gives "\", while "D:\rec\a.wav" gives "D:\rec".
  const bool root = slash == 0 || (slash == 2 && path[1] == L':');
  return path.substr(0, root ? slash + 1 : slash);
}

OpenStatus FromLastError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return OpenStatus::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return OpenStatus::AccessDenied;
    // The kernel checks every other handle's sharing and every byte-range
    // lock: any other holder, in any mode, lands here.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return OpenStatus::HeldByOther;
    default:
      return OpenStatus::Failed;
  }
}

std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // The system allocates the buffer, which must go back through LocalFree. n counts the characters
  // without the terminator.
  std::wstring words = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
  if (text != nullptr) LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ' ||
                            words.back() == L'.'))
    words.pop_back();
  if (words.empty()) return "system error " + std::to_string(error);
  return Narrow(words);
}

}  // namespace spotcard::platform
