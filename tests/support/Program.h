#pragma once

#include <string>
#include <vector>

namespace spotcard::testing {

// Runs `program` with `args` (UTF-8, passed as they are: no shell sees
// them), its standard input read from the file `input` (nothing when
// empty), its standard output and error written to the files `out` and
// `err`. Returns its exit status; -1 when it could not be started or did
// not end by itself.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& input, const std::string& out, const std::string& err);

}  // namespace spotcard::testing
