// The form's window menu: the about entry lives on the form's background,
// where the desktop gives a program no system menu to extend.
#include <QContextMenuEvent>
#include <QMenu>

#include "dialog/CAboutDlg.h"
#include "dialog/CSpotcardDlg.h"
#include "dialog/MessageTexts.h"

namespace spotcard::dialog {

QMenu* CSpotcardDlg::CreateWindowMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("windowMenu"));
  menu->addAction(QStringLiteral("&Close"), this, [this] { OnSysCommand(kScClose); });
  menu->addSeparator();
  menu->addAction(QString::fromLatin1(kAboutEntry), this, [this] { OnSysCommand(kIdmAboutBox); });
  return menu;
}

void CSpotcardDlg::OnSysCommand(int id) {
  if ((id & 0xFFF0) == kIdmAboutBox) {
    CAboutDlg about(this);  // a new box for each request
    about.exec();
  } else if ((id & 0xFFF0) == kScClose) {
    reject();
  }
}

void CSpotcardDlg::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateWindowMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace spotcard::dialog
