/*
 * Builds the metadata form from its control table, wires OK, Cancel and the masked fields' beeps,
 * then loads the file and the lists and fills the controls. Each field remembers the bytes and the
 * text it was filled with, so FieldBytes hands back those bytes unchanged while the control still
 * shows that text and otherwise converts what the operator typed. CollectFields stores those bytes
 * into m_info for saving.
 */
#include "dialog/CSpotcardDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <string_view>

#include "cartinfo/LoadCartInfo.h"
#include "controls/MaskLineEdit.h"
#include "dialog/ControlText.h"
#include "dialog/FieldBindings.h"
#include "dialog/FormBuilder.h"
#include "dialog/FormTable.h"
#include "dialog/MessageTexts.h"
#include "dialog/ProgramIcon.h"
#include "platform/FileName.h"
#include "platform/FileSize.h"
#include "platform/SaveJournal.h"

namespace spotcard::dialog {
namespace {

QString FromAscii(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// How a value reads in its control: Tag1 breaks lines with "\n", the record
// with CR LF.
QString ForControl(int id, QString text) {
  // For example "a\r\nb" read for Tag1 shows as "a\nb", and FromControl turns it back into CR LF;
  // every other id passes through unchanged.
  return id == kIdTag1 ? text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : text;
}
QString FromControl(int id, QString text) {
  return id == kIdTag1 ? text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")) : text;
}

}  // namespace

CSpotcardDlg::CSpotcardDlg(const FormStart& start, Desktop& desktop, QWidget* parent)
    : QDialog(parent),
      m_desktop(desktop),
      m_hIcon(ProgramIcon()),
      m_strAudioFolder(start.audioFolder),
      m_strWavePath(start.wavePath),
      m_strFileName(platform::FileNameOf(start.wavePath)),
      m_strCustomFolder(start.customFolder),
      m_bLaunchRecorder(start.launchRecorder),
      m_bCallerMode(start.callerMode) {
  setWindowTitle(QStringLiteral("Spotcard"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  m_controls = BuildControls(this, kFormControls, kFormSize).byId;
  connect(static_cast<QPushButton*>(m_controls.at(kIdOk)), &QPushButton::clicked, this, &QDialog::accept);
  connect(static_cast<QPushButton*>(m_controls.at(kIdCancel)), &QPushButton::clicked, this, &QDialog::reject);
  // The static_cast requires these four controls to be masked edits; their refusals then beep
  // through the desktop.
  for (const int id : {1004, 1008, 1010, 1014})
    static_cast<controls::MaskLineEdit*>(m_controls.at(id))->setBeep([this] { m_desktop.Beep(); });
  // Runs last, once every control exists.
  OnInitDialog();
}

CSpotcardDlg::~CSpotcardDlg() = default;

QWidget* CSpotcardDlg::Control(int id) const {
  const auto found = m_controls.find(id);
  return found == m_controls.end() ? nullptr : found->second;
}

bool CSpotcardDlg::OnInitDialog() {
  // The window menu's about entry is offered on the form's background
  // (contextMenuEvent); there is no system menu to extend here.
  setWindowIcon(m_hIcon);
  // The recorder is started before the file's size is sampled.
  if (m_bLaunchRecorder) m_desktop.OpenWithShell(m_strWavePath);
  // The typing limits were set when the controls were built from the table.
  m_nInitialSize = platform::FileSize32(m_strWavePath);
  LoadCartInfo();
  LoadStatusList();
  LoadCategoryList();
  FillFadeChoices();
  // PopulateFields runs after the lists and fade choices are filled, so the values it sets replace
  // the first choice shown by FillFadeChoices.
  SetControlText(Control(kIdFileName), DisplayText(m_strFileName));
  SetControlText(Control(kIdCustomFolder), DisplayText(m_strCustomFolder));
  setWindowTitle(FromAscii(kCaptionFormat).arg(DisplayText(m_strFileName), DisplayText(m_strCustomFolder)));
  PopulateFields();
  Control(kIdSavedBy)->setFocus(Qt::OtherFocusReason);
  return true;
}

void CSpotcardDlg::LoadCartInfo() {
  // A save cut off by a crash is undone before the record is shown.
  if (platform::RecoverInterruptedSave(m_strWavePath) == platform::Recovery::Recovered)
    ShowMessage(QString::fromLatin1(platform::kRecoveredMessage));
  // The loaded comment is kept so that saving can tell whether another program changed the record
  // meanwhile.
  m_loadedComment = cartinfo::LoadCartInfo(m_strWavePath, m_info, m_desktop.Clock()).comment;
}

void CSpotcardDlg::FillFadeChoices() {
  constexpr std::string_view kOutro[] = {"None", "Fade Down", "Talk over next cart", "EOM"};
  constexpr std::string_view kIntro[] = {"None", "Fade up", "Talk over previous cart"};
  auto fill = [](QComboBox* box, std::span<const std::string_view> choices) {
    for (const std::string_view choice : choices)
      box->addItem(FromAscii(choice), QByteArray(choice.data(), static_cast<qsizetype>(choice.size())));
    box->setEditText(FromAscii(choices.front()));
  };
  fill(static_cast<QComboBox*>(Control(kIdOutroFade)), kOutro);
  fill(static_cast<QComboBox*>(Control(kIdIntroFade)), kIntro);
}

void CSpotcardDlg::SetFieldText(int id, const std::string& bytes) {
  const QString shown = ForControl(id, DisplayText(bytes));
  SetControlText(Control(id), shown);
  // Keeping both bytes and shown text lets FieldBytes return the exact bytes when the text is left
  // as it is.
  m_shown[id] = ShownValue(bytes, shown);
}

std::string CSpotcardDlg::FieldBytes(int id) const {
  const QWidget* control = Control(id);
  const QString current = ControlText(control);
  const auto shown = m_shown.find(id);
  // An unchanged field gives back its original bytes, even where the displayed text could not
  // reproduce them.
  if (shown != m_shown.end() && shown->second.IsShowing(current)) return shown->second.bytes();
  // A list entry chosen as it stands keeps the bytes of the list file.
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
    // Only an exact, case-sensitive match to an entry counts.
    const int index = combo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) return combo->itemData(index).toByteArray().toStdString();
  }
  // Otherwise the typed text is converted, with Tag1's line breaks turned back into CR LF.
  return LocalBytes(FromControl(id, current));
}

void CSpotcardDlg::PopulateFields() {
  // A count below one is shown as 0.
  if (m_info.timesPlayed < 1) m_info.timesPlayed = 0;
  for (const FieldBinding& binding : kFieldBindings)
    SetFieldText(binding.id, cartinfo::FieldText(m_info, *cartinfo::FindCartField(binding.field)));
}

void CSpotcardDlg::CollectFields() {
  // Text is taken as it stands; the count as atoi reads it.
  for (const FieldBinding& binding : kFieldBindings)
    cartinfo::SetFieldText(m_info, *cartinfo::FindCartField(binding.field), FieldBytes(binding.id));
}

}  // namespace spotcard::dialog
