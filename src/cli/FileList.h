#pragma once

#include <string>
#include <vector>

namespace spotcard::cli {

struct PathError {
  std::string path;
  std::string why;
};

struct FileList {
  std::vector<std::string> files;  // in the order given; a folder's files sorted by name
  std::vector<PathError> errors;   // paths that give no file
};

// The files that PATH arguments name: a file as it is; a folder, its wave
// files (".wav" in any case), and with `recursive` those of its subfolders
// too (symbolic links to folders are not followed).
FileList ExpandPaths(const std::vector<std::string>& paths, bool recursive);

}  // namespace spotcard::cli
