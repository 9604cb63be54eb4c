#include "platform/JournalFile.h"

#include <algorithm>

#include "platform/FileName.h"
#include "platform/SaveJournal.h"
#include "platform/win32/Wide.h"

namespace spotcard::platform {

std::string JournalPath(const std::string& recording) {
  const std::string name = FileNameOf(recording);
  return recording.substr(0, recording.size() - name.size()) + "." + name + ".spotcard-undo";
}

namespace journal {

// The journal carries the hidden attribute as well as its dot name, so
// Explorer and a playout system's folder view leave it out too. There is no
// way to flush a folder on Windows: FlushFileBuffers takes only files (and
// volumes, which needs an administrator). The file's own flush writes its
// data and its entry in the volume's file table, which NTFS journals.
std::string Create(const std::string& journal, const std::string& bytes) {
  const std::wstring wide = Widen(journal);
  if (wide.empty()) return "the name is not UTF-8";
  // CREATE_NEW: never over an existing journal.
  Handle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_HIDDEN, nullptr));
  if (!file.valid()) return ErrorText(GetLastError());
  std::size_t done = 0;
  bool stored = true;
  while (stored && done < bytes.size()) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    stored = WriteFile(file.get(), bytes.data() + done, chunk, &n, nullptr) && n > 0;
    done += n;
  }
  stored = stored && FlushFileBuffers(file.get());
  const DWORD error = GetLastError();
  CloseHandle(file.release());
  if (!stored) {
    DeleteFileW(wide.c_str());
    return ErrorText(error);
  }
  return {};
}

std::optional<std::string> Read(const std::string& journal) {
  const std::wstring wide = Widen(journal);
  if (wide.empty()) return std::nullopt;
  // A link in the journal's place is never followed (FILE_FLAG_OPEN_REPARSE_POINT
  // opens the link itself, whose bytes are no journal).
  Handle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  DWORD n = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  return bytes;
}

bool Exists(const std::string& journal) {
  return GetFileAttributesW(Widen(journal).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Remove(const std::string& journal) { DeleteFileW(Widen(journal).c_str()); }

}  // namespace journal
}  // namespace spotcard::platform
