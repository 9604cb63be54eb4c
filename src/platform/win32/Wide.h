#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/ExclusiveFile.h"

namespace spotcard::platform {

// The UTF-16 form of the UTF-8 path `utf8`, as every W function of the
// system takes it; empty when `utf8` is not UTF-8 (an empty name opens
// nothing).
std::wstring Widen(std::string_view utf8);

// The UTF-8 form of UTF-16 text from the system.
std::string Narrow(std::wstring_view wide);

// The folder that holds `path`: its part before the last "\" or "/" (a
// drive's root keeps its separator), "." for a bare name.
std::wstring FolderOf(const std::wstring& path);

// What a failed call's GetLastError() says about a file we tried to open.
OpenStatus FromLastError(DWORD error);

// The system's words for GetLastError() `error`, without the line break.
std::string ErrorText(DWORD error);

// Closes a handle when it goes.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace spotcard::platform
