/*
 * Runs a program with CreateProcessW, quoting its command line argument by argument. Its standard
 * handles are inheritable handles on files, and the function returns the exit code once the
 * program has ended.
 */
#include "support/Program.h"

#include "support/win32/Wide.h"

namespace spotcard::testing {
namespace {

// The handle is inheritable so the child can get it through STARTUPINFO. Write opens create or
// truncate the file, while read opens need it to exist. Both share read and write access with
// others.
HANDLE Inheritable(const std::wstring& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& input, const std::string& out, const std::string& err) {
  std::wstring line = QuoteArgument(Widen(program));
  for (const std::string& arg : args) line += L" " + QuoteArgument(Widen(arg));

  // An empty input reads from NUL, the null device.
  const HANDLE handles[] = {Inheritable(input.empty() ? L"NUL" : Widen(input), false),
                            Inheritable(Widen(out), true), Inheritable(Widen(err), true)};
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = handles[0];
  startup.hStdOutput = handles[1];
  startup.hStdError = handles[2];
  PROCESS_INFORMATION process{};
  // If any file fails to open, the && chain skips CreateProcessW and the call returns -1.
  // bInheritHandles is TRUE so the child receives the three handles.
  const bool started = handles[0] != INVALID_HANDLE_VALUE && handles[1] != INVALID_HANDLE_VALUE &&
                       handles[2] != INVALID_HANDLE_VALUE &&
                       CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  // These copies close whether or not the start succeeded; a started child keeps its own inherited
  // copies.
  for (const HANDLE handle : handles)
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  if (!started) return -1;
  DWORD status = static_cast<DWORD>(-1);
  // Waits with no time limit, then reads the exit code and closes both process handles.
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

}  // namespace spotcard::testing
