#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <memory>
#include <string>

#include "cartinfo/CartInfo.h"
#include "dialog/CSpotcardDlg.h"
#include "support/ChildProcess.h"
#include "support/FakeDesktop.h"
#include "support/TempDir.h"

namespace spotcard::testing {

// A small wave file: 16 bytes of audio and, when `comment` is given, a
// LIST/INFO/ICMT chunk with it behind the data.
std::string WaveBytes(std::string_view comment = {});
// The same with the tag block of `info` as its comment.
std::string WaveBytesWith(const cartinfo::CartInfo& info);

// A working folder with a wave file, the list files of a small station and a
// fake desktop, and the form opened on it.
class FormFixture {
 public:
  FormFixture();

  // Writes the wave file with `info` stored in it.
  void StoreInfo(const cartinfo::CartInfo& info);
  std::unique_ptr<dialog::CSpotcardDlg> Open(bool callerMode = false, bool launchRecorder = false);
  // The record the file holds now, read as the form reads it.
  cartinfo::CartInfo Stored() const;

  TempDir dir;
  FakeDesktop desktop;
  std::string audioFolder;  // dir + "/audio/"
  std::string wavePath;     // dir + "/take1.wav"
};

// A record with every field set, as a station's file would hold it.
cartinfo::CartInfo FullRecord();

template <class Widget>
Widget* Find(const QWidget& form, const char* name) {
  return form.findChild<Widget*>(QString::fromLatin1(name));
}
QStringList Items(const QComboBox* box);

// Shows the form and makes it the active window, so that focus, Tab and
// access keys work as on a desktop.
void ShowActive(QWidget& form);
// The widget that takes the keys of a control (a combo box's text field).
QWidget* KeyTarget(QWidget* control);
// Types `text` into `widget` key by key, any characters.
void TypeText(QWidget* widget, const QString& text);

}  // namespace spotcard::testing
