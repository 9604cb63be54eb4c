// Confirm and save: OK on the form.
#include "cartinfo/LoadCartInfo.h"
#include "dialog/CSpotcardDlg.h"
#include "dialog/FieldBindings.h"
#include "platform/SaveJournal.h"
#include "platform/SavePath.h"

namespace spotcard::dialog {
namespace {

constexpr const char* kChangedMeanwhile =
    "The cart information of this file was changed by another program since the form opened. "
    "Nothing was written.";

QString Text(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The save path's surroundings on the operator's desktop.
class FormSaveHost final : public platform::SaveHost {
 public:
  FormSaveHost(Desktop& desktop, CSpotcardDlg& form) : m_desktop(desktop), m_form(form) {}
  void Wait(std::chrono::milliseconds duration) override { m_desktop.Wait(duration); }
  void Warn(platform::SaveCheck check) override {
    m_desktop.ShowMessage(&m_form, Text(platform::SaveMessage(check)));
  }
  const cartinfo::Clock& Clock() const override { return m_desktop.Clock(); }

 private:
  Desktop& m_desktop;
  CSpotcardDlg& m_form;
};

}  // namespace

void CSpotcardDlg::accept() { OnOK(); }

void CSpotcardDlg::OnOK() {
  // A failed write keeps the form open, so that what was typed is not lost.
  if (SaveCartInfo()) QDialog::accept();
}

bool CSpotcardDlg::SaveCartInfo() {
  platform::SaveRules rules;
  rules.refuseGrowth = false;   // growth only warns: the exclusive open decides
  rules.skipUnchanged = false;  // OK always stores what the form shows
  if (m_bCallerMode) rules.callerModeInitialSize = m_nInitialSize;

  FormSaveHost host(m_desktop, *this);
  const platform::SaveOutcome outcome = platform::SaveFile(
      {m_strWavePath,
       [this](const platform::StoredCart& stored) {
         // The form shows what it loaded; another program's newer record
         // must not be overwritten with it.
         if (stored.comment != m_loadedComment)
           return platform::SaveDecision{std::nullopt, kChangedMeanwhile};
         CollectFields();
         m_info.timesPlayed = cartinfo::ParseTimesPlayed(FieldBytes(kIdTimesPlayed));
         return platform::SaveDecision{m_info, {}};
       }},
      rules, host);

  if (outcome.recovered) ShowMessage(QString::fromLatin1(platform::kRecoveredMessage));
  switch (outcome.status) {
    case platform::SaveStatus::Saved:
    case platform::SaveStatus::Unchanged:
      return true;
    case platform::SaveStatus::StillRecording:  // not refused under these rules
    case platform::SaveStatus::SizesMatch:
      ShowMessage(Text(platform::SaveMessage(platform::SaveCheck::SizesMatch)));
      return false;
    case platform::SaveStatus::FileLocked:
      // Where nobody can know who holds the file, say so instead.
      if (const std::string unknown = platform::UnknownHoldersMessage(outcome.open); !unknown.empty())
        ShowMessage(Text(unknown));
      else
        ShowMessage(Text(platform::SaveMessage(platform::SaveCheck::FileLocked)));
      return false;
    case platform::SaveStatus::Refused:
      ShowMessage(Text(outcome.refusal));
      return false;
    case platform::SaveStatus::WriteFailed:
      ShowMessage(Text(outcome.write.message()));
      ShowMessage(Text(platform::SaveMessage(platform::SaveCheck::NotWritten)));
      return false;
  }
  return false;
}

void CSpotcardDlg::ShowMessage(const QString& text) { m_desktop.ShowMessage(this, text); }

}  // namespace spotcard::dialog
