#include "platform/SaveLock.h"

#include <algorithm>

#include "platform/win32/Wide.h"

namespace spotcard::platform {
namespace {

// The folder's full path, case folded as the file system compares names.
std::wstring FolderKey(const std::string& path) {
  const std::wstring folder = FolderOf(Widen(path));
  const DWORD n = GetFullPathNameW(folder.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring full(n, L'\0');
  full.resize(GetFullPathNameW(folder.c_str(), n, full.data(), nullptr));
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  std::replace(full.begin(), full.end(), L'/', L'\\');
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  return full;
}

// A mutex name may not hold "\" and is at most MAX_PATH long: the folder
// goes in as a 64-bit FNV-1a hash of its key.
std::wstring MutexName(const std::wstring& key) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const wchar_t c : key) {
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 0x100000001b3ULL;
  }
  wchar_t hex[17];
  for (int i = 15; i >= 0; --i, hash >>= 4) hex[i] = L"0123456789abcdef"[hash & 15];
  hex[16] = L'\0';
  return std::wstring(L"Global\\spotcard-save-") + hex;
}

}  // namespace

// A named mutex per folder, not a lock file: the system releases it when its
// holder ends, however it ends (WAIT_ABANDONED hands it on), nothing is left
// in the recordings' folder for a playout system to see, and a folder we may
// not write can still be locked. "Global\" makes the form in one user's
// session and a run in another's, or in a service, take turns. It reaches
// the programs of one machine only: saves from two machines into one shared
// folder are still kept apart file by file by the exclusive open.
SaveLock::SaveLock(const std::vector<std::string>& paths, std::chrono::milliseconds patience) {
  // Each folder once and in a fixed order, so that two saves over
  // overlapping folders can never wait on each other in a circle.
  std::vector<std::wstring> keys;
  for (const std::string& path : paths)
    if (std::wstring key = FolderKey(path); !key.empty()) keys.push_back(std::move(key));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  // The operator's form and a scheduled run under another account take turns
  // too: a mutex that one user made must open for the other, so it carries
  // no access list. (Anyone could hold it; a save then waits `patience` and
  // goes on, protected by the exclusive open alone.)
  SECURITY_DESCRIPTOR everyone{};
  InitializeSecurityDescriptor(&everyone, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorDacl(&everyone, TRUE, nullptr, FALSE);
  SECURITY_ATTRIBUTES shared{sizeof(SECURITY_ATTRIBUTES), &everyone, FALSE};
  for (const std::wstring& key : keys) {
    HANDLE mutex = CreateMutexW(&shared, FALSE, MutexName(key).c_str());
    if (mutex == nullptr) continue;
    const DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(patience.count()));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
      m_folders.push_back(reinterpret_cast<std::intptr_t>(mutex));
    else
      CloseHandle(mutex);
  }
}

// A mutex belongs to the thread that took it: the lock is released on the
// thread that made it, as the save path does.
SaveLock::~SaveLock() {
  for (const std::intptr_t held : m_folders) {
    HANDLE mutex = reinterpret_cast<HANDLE>(held);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
}

}  // namespace spotcard::platform
