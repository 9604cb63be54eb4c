#include "cli/FileList.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace spotcard::cli {
namespace {

namespace fs = std::filesystem;

bool IsWaveName(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension == ".wav";
}

// The wave files of `folder`, sorted; subfolders first collected, then
// walked in order when `recursive`.
void AddFolder(const fs::path& folder, bool recursive, FileList& list) {
  std::error_code error;
  std::vector<fs::path> files, folders;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (it->is_directory(kind) && !it->is_symlink(kind)) {
      if (recursive) folders.push_back(it->path());
    } else if (IsWaveName(it->path()) && it->is_regular_file(kind)) {
      files.push_back(it->path());
    }
  }
  if (error) {
    list.errors.push_back({folder.string(), "cannot be read (" + error.message() + ")"});
    return;
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& file : files) list.files.push_back(file.string());
  for (const fs::path& sub : folders) AddFolder(sub, recursive, list);
}

}  // namespace

FileList ExpandPaths(const std::vector<std::string>& paths, bool recursive) {
  FileList list;
  // A file named twice (by itself and through its folder) is taken once.
  std::set<std::string> seen;
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
      AddFolder(path, recursive, list);
    else if (fs::exists(status))
      list.files.push_back(path);
    else
      list.errors.push_back({path, "no such file or folder"});
  }
  std::vector<std::string> unique;
  for (std::string& file : list.files)
    if (seen.insert(file).second) unique.push_back(std::move(file));
  list.files = std::move(unique);
  return list;
}

}  // namespace spotcard::cli
