// Confirm and save: OK on the form.
#include <chrono>

#include "cartinfo/LoadCartInfo.h"
#include "dialog/CSpotcardDlg.h"
#include "dialog/FieldBindings.h"
#include "dialog/MessageTexts.h"
#include "platform/CommentStore.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileSize.h"

namespace spotcard::dialog {
namespace {

// Long enough for a recorder that is still writing to add bytes.
constexpr std::chrono::milliseconds kRecordingWait{250};

}  // namespace

void CSpotcardDlg::accept() { OnOK(); }

void CSpotcardDlg::OnOK() {
  const std::int32_t first = platform::FileSize32(m_strWavePath);
  m_desktop.Wait(kRecordingWait);
  const std::int32_t second = platform::FileSize32(m_strWavePath);
  // Only a warning: the lock test below decides.
  if (first != second) ShowMessage(QString::fromLatin1(kStillRecording));

  const std::int32_t third = platform::FileSize32(m_strWavePath);
  if (m_bCallerMode && third == m_nInitialSize) {
    ShowMessage(QString::fromLatin1(kSizesMatch));
    return;
  }
  if (platform::TestExclusive(m_strWavePath) != platform::OpenStatus::Opened) {
    ShowMessage(QString::fromLatin1(kFileLocked));
    return;
  }
  CollectFields();
  // A failed write keeps the form open, so that what was typed is not lost.
  if (!SaveCartInfo()) return;
  QDialog::accept();
}

bool CSpotcardDlg::SaveCartInfo() {
  m_info.timesPlayed = cartinfo::ParseTimesPlayed(FieldBytes(kIdTimesPlayed));
  if (WriteCommentChunk(BuildTagBlock())) return true;
  ShowMessage(QString::fromLatin1(kNotWritten));
  return false;
}

bool CSpotcardDlg::WriteCommentChunk(const std::string& block) {
  const wave::WriteResult result = platform::WriteCommentChunk(m_strWavePath, block);
  if (result.ok()) return true;
  const std::string_view message = result.message();
  ShowMessage(QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())));
  return false;
}

void CSpotcardDlg::ShowMessage(const QString& text) { m_desktop.ShowMessage(this, text); }

}  // namespace spotcard::dialog
