#pragma once

#include <memory>
#include <string>

namespace spotcard::testing {

// Another program (a recorder, a player) that holds `path` open until
// Release() or the end of the test, in the way the system's programs
// usually do: on POSIX a forked process with a plain open, on Windows a
// second process that opens the file sharing it with everyone. Throws when
// it cannot open the file.
class OtherHolder {
 public:
  enum class Mode { Read, Write, Append };
  OtherHolder(const std::string& path, Mode mode);
  ~OtherHolder();
  OtherHolder(const OtherHolder&) = delete;
  OtherHolder& operator=(const OtherHolder&) = delete;
  void Release();

 private:
  struct Process;
  std::unique_ptr<Process> process_;
};

}  // namespace spotcard::testing
