#pragma once

#include <QDialog>

namespace spotcard::dialog {

// The about box: the program icon, the version line and OK. OK, Escape and
// the window's close button all end it.
class CAboutDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace spotcard::dialog
