/*
 * Builds the folder the form tests open the dialog on: a temporary folder whose audio/ subfolder
 * holds two list files, and a small wave file beside it. StoreInfo writes a record into that wave
 * file, and Stored reads it back through LoadCartInfo with the fake desktop's clock. The free
 * functions build wave bytes and drive Qt widgets key by key.
 */
#include "support/FormFixture.h"

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "cartinfo/LoadCartInfo.h"
#include "cartinfo/TagBlock.h"
#include "support/RiffBuilder.h"

namespace spotcard::testing {

std::string WaveBytes(std::string_view comment) {
  // An empty comment gives a file with no INFO list at all, not an empty ICMT; otherwise the list
  // follows the 16-byte data chunk.
  return Wave(16, comment.empty() ? std::string() : List("INFO", Chunk("ICMT", comment)));
}

std::string WaveBytesWith(const cartinfo::CartInfo& info) { return WaveBytes(cartinfo::BuildTagBlock(info)); }

// Both paths are built through TempDir::operator/, which needs dir to be initialised first; dir is
// declared before them.
FormFixture::FormFixture() : audioFolder(dir / "audio/"), wavePath(dir / "take1.wav") {
  // The subfolder must exist before the list files are written, because an ofstream does not
  // create folders.
  std::filesystem::create_directories(dir.path() / "audio");
  WriteFile(dir.path() / "audio/$cart.cat", "A Current Hits\r\nB Gold\r\nC Station IDs\r\n");
  WriteFile(dir.path() / "audio/$cart.sts", "A Active\r\nB Hold\r\n");
  // The wave file starts without a comment, so the form sees an untagged file until StoreInfo
  // rewrites it.
  WriteFile(wavePath, WaveBytes());
}

void FormFixture::StoreInfo(const cartinfo::CartInfo& info) { WriteFile(wavePath, WaveBytesWith(info)); }

// Each call makes a new dialog over the same start values and the fixture's desktop.
std::unique_ptr<dialog::CSpotcardDlg> FormFixture::Open(bool callerMode, bool launchRecorder) {
  return std::make_unique<dialog::CSpotcardDlg>(
      dialog::FormStart{audioFolder, wavePath, "Morning Show", launchRecorder, callerMode}, desktop);
}

cartinfo::CartInfo FormFixture::Stored() const {
  cartinfo::CartInfo info;
  // Uses desktop.clock, the same clock the form gets from FakeDesktop::Clock; the load's result is
  // dropped, so a failed read gives a default record.
  cartinfo::LoadCartInfo(wavePath, info, desktop.clock);
  return info;
}

cartinfo::CartInfo FullRecord() {
  cartinfo::CartInfo info;
  info.description = "River Legal ID";
  info.outcue = "your River";
  info.lastPlayed = "03/14/2024";
  info.savedBy = "JMK";
  info.category = "Gold";
  info.status = "Hold";
  info.artist = "KRVR Imaging";
  info.startDate = "01/02/2024";
  info.stopDate = "12/31/2026";
  info.introTime = "0.50";
  info.outroTime = "1.15";
  info.introFade = "Fade up";
  info.outroFade = "EOM";
  info.startTime = "06:00:00";
  info.stopTime = "22:30:15";
  info.timesPlayed = 12;
  info.album = "Imaging 2024";
  info.year = "2024";
  info.isrc = "USKRV2400001";
  info.iscii = "ISC-1";
  info.tag1 = "Top of the hour";
  info.createdDate = "01/01/2024";
  info.modifiedDate = "02/02/2024";
  return info;
}

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

void ShowActive(QWidget& form) {
  form.show();
  QApplication::setActiveWindow(&form);
  (void)QTest::qWaitForWindowActive(&form);
}

// Key events go to the focus proxy when the control has one, such as the line edit of an editable
// combo box.
QWidget* KeyTarget(QWidget* control) { return control->focusProxy() ? control->focusProxy() : control; }

void TypeText(QWidget* widget, const QString& text) {
  // Each character is sent as a press and a release with Key_unknown and the character as its
  // text, so characters without a key code still arrive.
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace spotcard::testing
