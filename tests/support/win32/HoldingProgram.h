#pragma once

#include <stdexcept>
#include <string>

#include "support/win32/Wide.h"

namespace spotcard::testing {

// A second Windows process (hold-file.exe, started with CreateProcessW)
// that holds `path` open in `mode` ("read", "write" or "append"), sharing it
// with everyone as recorders and players do, until Release() or the end of
// the test. Throws when it cannot open the file.
class HoldingProgram {
 public:
  HoldingProgram(const std::string& path, const std::string& mode) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) throw std::runtime_error("no pipe");
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    std::wstring line = QuoteArgument(Widen(SPOTCARD_HOLD_FILE)) + L" " +
                        QuoteArgument(Widen(path)) + L" " + Widen(mode);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process_);
    CloseHandle(write);
    char ready = 0;
    DWORD n = 0;
    const bool holding = started && ReadFile(read, &ready, 1, &n, nullptr) && n == 1;
    CloseHandle(read);
    if (!holding) {
      Release();
      throw std::runtime_error("the holder could not open " + path);
    }
  }
  ~HoldingProgram() { Release(); }
  HoldingProgram(const HoldingProgram&) = delete;
  HoldingProgram& operator=(const HoldingProgram&) = delete;

  void Release() {
    if (process_.hProcess == nullptr) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, INFINITE);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    process_ = {};
  }

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace spotcard::testing
