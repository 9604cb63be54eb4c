#pragma once

#include <string>
#include <vector>

namespace spotcard::platform {

// The program's arguments after its name, as UTF-8 (paths and values are
// UTF-8 inside the program, whatever the system hands main()). Where the
// console has an encoding of its own, it is set to show UTF-8, which is what
// the program prints.
std::vector<std::string> Utf8CommandLine(int argc, char** argv);

// Standard input, output and error carry bytes exactly as the program reads
// and writes them, as on POSIX: the tables' CR LF stays CR LF, a line ends in
// LF alone, and a Ctrl+Z inside an imported table is just a byte. (The C
// runtime of Windows would turn each "\n" into "\r\n" and stop reading at
// Ctrl+Z.)
void UseBinaryStandardStreams();

}  // namespace spotcard::platform
