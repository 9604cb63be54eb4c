// Another Windows program holding a file, as a recorder or a player does:
//   hold-file PATH read|write|append
// opens PATH in that mode, sharing it with everyone, writes one byte to
// standard output once it holds it and then waits until it is ended. Ends
// with status 1 at once when the file cannot be opened.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  DWORD access = GENERIC_READ;
  if (std::wcscmp(argv[2], L"write") == 0) access = GENERIC_WRITE;
  if (std::wcscmp(argv[2], L"append") == 0) access = FILE_APPEND_DATA;
  const HANDLE file = CreateFileW(argv[1], access,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "1", 1, &written, nullptr);
  Sleep(INFINITE);
  return 0;
}
