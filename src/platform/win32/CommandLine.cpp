#include "platform/CommandLine.h"

// windows.h first: shellapi.h builds on it.
#include "platform/win32/Wide.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

namespace spotcard::platform {

// main() gets its arguments in the legacy code page, where a name with
// letters outside it arrives as "?": they are taken from the UTF-16 command
// line instead.
std::vector<std::string> Utf8CommandLine(int argc, char** argv) {
  SetConsoleOutputCP(CP_UTF8);  // no effect when the output is a file or a pipe
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
  }
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return args;
}

void UseBinaryStandardStreams() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

}  // namespace spotcard::platform
