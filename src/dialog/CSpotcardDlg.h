#pragma once

#include <QDialog>
#include <QIcon>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "cartinfo/CartInfo.h"
#include "dialog/Desktop.h"
#include "dialog/DisplayText.h"
#include "dialog/FormStart.h"

class QComboBox;
class QMenu;

namespace spotcard::dialog {

// The metadata form: shows the cart information of one wave file, lets the
// operator edit it, and on OK checks that the recording has finished and the
// file is free before writing the information into it. Opening (the
// constructor runs OnInitDialog) reads the file and the two list files;
// nothing is written except by OK.
class CSpotcardDlg final : public QDialog {
  Q_OBJECT
 public:
  CSpotcardDlg(const FormStart& start, Desktop& desktop, QWidget* parent = nullptr);
  ~CSpotcardDlg() override;

  // The control with a form id (1000.., kIdOk, kIdCancel), or null.
  QWidget* Control(int id) const;
  const cartinfo::CartInfo& info() const { return m_info; }
  std::int32_t initialSize() const { return m_nInitialSize; }

  // The window menu's entries: Close, "Fill from Cart Chunk" (enabled only
  // when the file has a readable cart chunk), a separator and the about entry.
  QMenu* CreateWindowMenu(QWidget* parent);
  // Fills the fields that hold no value from the file's cart chunk: empty
  // texts, and dates and times that still show the default of a file that
  // stores none. Writes nothing; OK saves as always.
  void OnFillFromCart();
  // Runs a window-menu command: the about box, or Close.
  void OnSysCommand(int id);

  void FillFadeChoices();
  void PopulateFields();
  void CollectFields();
  void LoadStatusList();
  void LoadCategoryList();
  // OK: saves and closes. Leaves the form open after a refusal or a failed
  // write (with its messages).
  void OnOK();
  // The save path with the form's rules: the size samples (growth only
  // warns), the caller-mode check and the exclusive hold; then the controls
  // are collected into m_info and written. False, after its messages, when
  // nothing was written.
  bool SaveCartInfo();

 public slots:
  void accept() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool OnInitDialog();
  void LoadCartInfo();
  void LoadList(const char* fileName, QComboBox* box);
  void ShowMessage(const QString& text);
  void SetFieldText(int id, const std::string& bytes);
  std::string FieldBytes(int id) const;

  Desktop& m_desktop;
  std::map<int, QWidget*> m_controls;
  QIcon m_hIcon;
  std::string m_strAudioFolder;
  std::string m_strWavePath;
  std::int32_t m_nInitialSize = 0;
  cartinfo::CartInfo m_info;
  std::optional<std::string> m_loadedComment;  // the stored comment the form shows
  std::string m_strFileName;
  std::string m_strCustomFolder;
  bool m_bLaunchRecorder = false;
  bool m_bCallerMode = false;
  std::map<int, ShownValue> m_shown;  // what each field was filled with
};

}  // namespace spotcard::dialog
