#include "app/CSpotcardApp.h"

#include <filesystem>
#include <system_error>

#include "app/Invocation.h"
#include "dialog/CSpotcardDlg.h"
#include "platform/ExclusiveFile.h"
#include "platform/TemplateCopy.h"

namespace spotcard::app {

CSpotcardApp::CSpotcardApp(std::vector<std::string> args, dialog::Desktop& desktop, FormRunner runForm)
    : m_args(std::move(args)), m_desktop(desktop), m_runForm(std::move(runForm)) {
  if (!m_runForm) m_runForm = [](dialog::CSpotcardDlg& form) { form.exec(); };
}

bool CSpotcardApp::InitInstance() {
  m_strWorkDir = CurrentWorkDir();
  const Invocation invocation = ResolveInvocation(m_args, m_strWorkDir);
  m_strAudioFolder = invocation.audioFolder;
  m_strWavePath = invocation.wavePath;
  m_strCustomFolder = invocation.customFolder;
  m_bCallerMode = invocation.callerMode;
  m_bLaunchRecorder = false;
  if (invocation.pickFile && !PickWaveFile()) return false;

  dialog::CSpotcardDlg form(
      dialog::FormStart{m_strAudioFolder, m_strWavePath, m_strCustomFolder, m_bLaunchRecorder, m_bCallerMode},
      m_desktop);
  m_runForm(form);
  return false;
}

bool CSpotcardApp::PickWaveFile() {
  std::optional<std::string> picked;
  for (;;) {
    picked = m_desktop.PickFile();
    if (!picked) return false;
    std::error_code error;
    // A name that does not exist is taken only when the operator agrees to
    // create it; otherwise the picker opens again.
    if (std::filesystem::exists(*picked, error) || m_desktop.ConfirmCreate(*picked)) break;
  }
  m_strWavePath = CompleteWavePath(*picked);
  if (platform::TestExclusive(m_strWavePath) != platform::OpenStatus::Opened) {
    // Never replaces a file: one that exists but is held stays as it is.
    (void)platform::CreateFromTemplate(TemplatePath(m_strWorkDir), m_strWavePath);
  }
  m_bLaunchRecorder = true;
  return true;
}

}  // namespace spotcard::app
