#pragma once

#include <string>

namespace spotcard::dialog {

// What the form takes from start-up: the three texts it copies and the two
// flags it reads when it opens and on OK.
struct FormStart {
  std::string audioFolder;   // prefix of "$cart.cat" and "$cart.sts"
  std::string wavePath;
  std::string customFolder;
  bool launchRecorder = false;  // picked file: hand it to the shell on opening
  bool callerMode = false;      // refuse to save while the size is unchanged
};

}  // namespace spotcard::dialog
