#pragma once

#include <string>

namespace spotcard::platform {

// The folder that holds `path`: its part before the last "/", "/" for a
// file at the root, "." for a bare name.
inline std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace spotcard::platform
