#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialog/Desktop.h"

namespace spotcard::dialog {
class CSpotcardDlg;
}

namespace spotcard::app {

// The program's start-up: settles the audio folder, the wave path and the
// custom folder from the command line or the file picker, creates a picked
// file that does not exist from the template, and runs the form once.
class CSpotcardApp {
 public:
  // How the form is run; the program uses QDialog::exec.
  using FormRunner = std::function<void(dialog::CSpotcardDlg&)>;

  // `args` without the program name.
  CSpotcardApp(std::vector<std::string> args, dialog::Desktop& desktop, FormRunner runForm = {});

  // Runs start-up and the form; false always (the program then ends). A
  // cancelled picker ends it before the form, with no file touched.
  bool InitInstance();

  std::string m_strAudioFolder;
  std::string m_strWavePath;
  std::string m_strCustomFolder;
  std::string m_strWorkDir;
  bool m_bLaunchRecorder = false;
  bool m_bCallerMode = false;

 private:
  bool PickWaveFile();

  std::vector<std::string> m_args;
  dialog::Desktop& m_desktop;
  FormRunner m_runForm;
};

}  // namespace spotcard::app
