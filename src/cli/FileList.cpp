/*
 * Turns path arguments into a list of files plus a list of paths that give none. A folder goes to
 * AddFolder, which collects its wave files and, when recursive, its subfolders, and sorts each
 * group. It appends the files, then descends into each subfolder in turn, so a folder's files come
 * before those of its subfolders. Duplicates are removed at the end, and the first occurrence is
 * kept.
 */
#include "cli/FileList.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "wave/Utf8Path.h"

namespace spotcard::cli {
namespace {

namespace fs = std::filesystem;
using wave::PathFromUtf8;
using wave::Utf8FromPath;

bool IsWaveName(const fs::path& path) {
  std::string extension = Utf8FromPath(path.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return extension == ".wav";
}

// The wave files of `folder`, sorted; subfolders first collected, then
// walked in order when `recursive`.
void AddFolder(const fs::path& folder, bool recursive, FileList& list) {
  std::error_code error;
  std::vector<fs::path> files, folders;
  // The loop stops at the first iteration error, which is then checked below.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    // A symlink to a folder is neither walked nor taken as a file: is_regular_file follows the
    // link and finds a directory. A symlink to a .wav file is kept.
    if (it->is_directory(kind) && !it->is_symlink(kind)) {
      if (recursive) folders.push_back(it->path());
    } else if (IsWaveName(it->path()) && it->is_regular_file(kind)) {
      files.push_back(it->path());
    }
  }
  // A folder that fails partway is reported as a whole, and none of its files are added, not even
  // those found before the error.
  if (error) {
    list.errors.push_back({Utf8FromPath(folder), "cannot be read (" + error.message() + ")"});
    return;
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& file : files) list.files.push_back(Utf8FromPath(file));
  for (const fs::path& sub : folders) AddFolder(sub, recursive, list);
}

}  // namespace

FileList ExpandPaths(const std::vector<std::string>& paths, bool recursive) {
  FileList list;
  // A file named twice (by itself and through its folder) is taken once.
  std::set<std::string> seen;
  for (const std::string& path : paths) {
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    if (fs::is_directory(status))
      AddFolder(PathFromUtf8(path), recursive, list);
    else if (fs::exists(status))
      list.files.push_back(path);
    else
      list.errors.push_back({path, "no such file or folder"});
  }
  std::vector<std::string> unique;
  // Duplicates are found by exact string, so "a.wav" and "./a.wav" both stay.
  for (std::string& file : list.files)
    if (seen.insert(file).second) unique.push_back(std::move(file));
  list.files = std::move(unique);
  return list;
}

}  // namespace spotcard::cli
