#include "platform/TemplateCopy.h"

#include "platform/win32/Wide.h"

namespace spotcard::platform {

bool CreateFromTemplate(const std::string& templatePath, const std::string& target) {
  const std::wstring from = Widen(templatePath), to = Widen(target);
  if (from.empty() || to.empty()) return false;
  // Fail if it exists: an existing file, perhaps a recording in progress, is
  // never replaced. The system removes a copy that fails part way.
  if (!CopyFileW(from.c_str(), to.c_str(), TRUE)) return false;
  // The copy takes the template's attributes: a template kept read-only
  // would give a recording that can never be saved.
  const DWORD attributes = GetFileAttributesW(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
  {
    const DWORD rest = attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(to.c_str(), rest == 0 ? FILE_ATTRIBUTE_NORMAL : rest);
  }
  return true;
}

}  // namespace spotcard::platform
