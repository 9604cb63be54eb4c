#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spotcard::app {

// What the command line settles before the form opens.
struct Invocation {
  std::string audioFolder;   // prefix of the list files; ends with "/"
  std::string wavePath;      // empty when the operator picks the file
  std::string customFolder;  // shown on the form
  bool pickFile = false;     // no wave path given: the picker chooses it
  bool callerMode = false;   // all three values came from the caller
};

// Resolves the arguments (without the program name): three or more give the
// audio folder, the wave path and the custom folder (caller mode); exactly one
// gives the wave path; none or two leave the choice to the picker. Outside
// caller mode the audio folder is `workDir` + "/audio/" and the custom folder
// "NONE". Nothing is validated.
Invocation ResolveInvocation(const std::vector<std::string>& args, std::string_view workDir);

// A picked path as it is stored: unchanged when, trailing white space
// removed and lower-cased, it ends in ".wav"; otherwise with ".wav" appended.
std::string CompleteWavePath(std::string_view picked);

// The template copied to a picked file that does not exist yet.
std::string TemplatePath(std::string_view workDir);

// The whole current directory, or empty when it cannot be read.
std::string CurrentWorkDir();

}  // namespace spotcard::app
