#pragma once

#include <string>
#include <vector>

namespace spotcard::cli {

using Args = std::vector<std::string>;

// Each command takes the arguments after its name and returns the exit status.
int RunShow(const Args& args);
int RunSet(const Args& args);
int RunInspect(const Args& args);
int RunExport(const Args& args);
int RunImport(const Args& args);
int RunCart(const Args& args);

// Prints "spotcard-cli: <text>" on stderr.
void PrintError(const std::string& text);

}  // namespace spotcard::cli
