/*
 * Builds the about box from its control table, with the program icon, and makes OK end the dialog
 * through accept.
 */
#include "dialog/CAboutDlg.h"

#include <QPushButton>

#include "dialog/FormBuilder.h"
#include "dialog/MessageTexts.h"
#include "dialog/ProgramIcon.h"

namespace spotcard::dialog {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(kAboutCaption));
  setWindowIcon(ProgramIcon());
  const BuiltControls built = BuildControls(this, kAboutControls, kAboutSize);
  // The static_cast requires the control with kIdOk to be a QPushButton.
  connect(static_cast<QPushButton*>(built.byId.at(kIdOk)), &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace spotcard::dialog
