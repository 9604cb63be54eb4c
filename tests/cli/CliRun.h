#pragma once

#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace spotcard::testing {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// `arg` quoted for a POSIX shell.
inline std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs spotcard-cli with `args`, standard input from the file `input`
// (nothing when empty), and collects its exit status and output.
inline CliRun Cli(const std::vector<std::string>& args, const TempDir& dir,
                  const std::string& input = "") {
  const std::string out = dir.File("stdout"), err = dir.File("stderr");
  CliRun run;
  run.status = RunProgram(SPOTCARD_CLI, args, input, out, err);
  run.out = ReadFile(Utf8Path(out));
  run.err = ReadFile(Utf8Path(err));
  return run;
}

}  // namespace spotcard::testing
