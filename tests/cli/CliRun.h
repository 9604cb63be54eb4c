#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace spotcard::testing {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs spotcard-cli with `args`, standard input from the file `input`, and
// collects its exit status and output.
inline CliRun Cli(const std::vector<std::string>& args, const TempDir& dir,
                  const std::string& input = "/dev/null") {
  std::string command = SPOTCARD_CLI;
  for (const std::string& arg : args) command += " " + Quote(arg);
  const std::string out = dir.File("stdout"), err = dir.File("stderr");
  command += " <" + Quote(input) + " >" + Quote(out) + " 2>" + Quote(err);
  CliRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

}  // namespace spotcard::testing
